// The window's own events: a dropped picture file, the space bar and Return,
// the close box, and the pointer over the window outside the canvas.
#include "MWControls.h"

#include "appstate/AppShared.h"
#include "appstate/FilePict.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

using namespace OpenSaveSharePict;

namespace {

// The extensions a drop opens, in upper case.
const QStringList& DroppableExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("JPG"), QStringLiteral("JPEG"), QStringLiteral("BMP"),
        QStringLiteral("PNG"), QStringLiteral("TIFF"), QStringLiteral("TIF"),
        QStringLiteral("GIF"), QStringLiteral("PCT")};
    return extensions;
}

// A drop of the picture file type: a local file the open dialog would offer.
bool IsPictureFile(const QUrl& url)
{
    // Remote links are refused first, since only a local file has a path to take the extension
    // from.
    if (!url.isLocalFile())
        return false;
    const QString extension = RiravBasic::GetExtension(QFileInfo(url.toLocalFile()).fileName());
    // This list is matched in lower case and DroppableExtensions in upper case. A dropped file
    // must pass both: this test in dropEvent, then the other in Event_DropObject.
    return FilePict::myPictures().Extensions.contains(extension.toLower());
}

void SetTextColor(QLabel* label, QRgb color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(color));
    label->setPalette(palette);
}

} // namespace

void MW::Event_DropObject(const QList<QUrl>& items)
{
    // Only the first item counts; further files in the same drop are ignored.
    if (items.isEmpty() || !items.first().isLocalFile())
        return;
    const QFileInfo file(items.first().toLocalFile());
    if (!file.exists())
        return;
    if (!DroppableExtensions().contains(RiravBasic::GetExtension(file.fileName()).toUpper()))
        return;
    // Asked after the file checks, so an unusable drop never reaches this question. With no
    // handler set, the drop goes ahead.
    if (App().ICanClose && !App().ICanClose())
        return;
    // The lambda holds file by reference, so it has to run before this method returns.
    RunEngine([&file] {
        Init();
        ShowAndCrop(file);
    });
}

// The result is false for every key, so keyPressEvent ignores the event and Qt offers it to the
// parent even after it was acted on here.
bool MW::Event_KeyDown(const QString& key)
{
    if (key == QLatin1String(" ")) {
        // Space toggles the fast step that StepToolSize reads; it stays on until the next space.
        // On a canvas 800 wide, one click then changes the width by 40 instead of 1. Red size
        // labels show that it is on.
        ShiftOn = !ShiftOn;
        const QRgb colour = ShiftOn ? 0xFF0000 : InvertColor(BackColor, false);
        SetTextColor(controls_->LabelSizeX, colour);
        SetTextColor(controls_->LabelSizeY, colour);
    }
    // Return, character 13, crops only while the crop button is not hidden.
    if (!controls_->BBGetCrop->isHidden() && key == QString(QChar(13)))
        RunEngine([] { GetCroppedPicture(); });
    return false;
}

// True means the close is cancelled and the window stays open. With no DoClose handler the result
// is false, and the window closes.
bool MW::Event_CancelClose(bool)
{
    return App().DoClose && App().DoClose();
}

void MW::Event_MouseMove(int, int)
{
    // The tool's outline stays where the pointer left the canvas until wiped.
    if (!Inside && WorkOn)
        controls_->CCnvs->repaintFromBackdrop();
}

void MW::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(false))
        event->ignore();
    else
        event->accept();
}

void MW::keyPressEvent(QKeyEvent* event)
{
    if (!Event_KeyDown(event->text()))
        event->ignore();
}

void MW::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the drop only if the drag was accepted on entry, so the first file is tested
    // here already.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && IsPictureFile(urls.first()))
        event->acceptProposedAction();
}

void MW::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !IsPictureFile(urls.first()))
        return;
    event->acceptProposedAction();
    Event_DropObject(urls);
}

bool MW::eventFilter(QObject* watched, QEvent* event)
{
    // Moves over the content widget are only observed: the event still goes on to the base class
    // and is not consumed here.
    if (watched == controls_->content && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        Event_MouseMove(move->position().toPoint().x(), move->position().toPoint().y());
    }
    return QMainWindow::eventFilter(watched, event);
}
