/*
 * Gives the effect dialogs a common fixed-size modal frame and keeps their OK and Cancel buttons
 * on one row. SetUp and CreateOkCancelAndPreview serve construction with design sizes; LayOver
 * serves later showings, when the size and position come from the main window.
 */
#include "DialogFrame.h"

#include "localisation/RiravBasic.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/Canvas.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace DialogFrame {

void SetUp(QDialog& dialog, int width, int height, QRgb background)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setModal(true);
    dialog.setAutoFillBackground(true);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(background));
    dialog.setPalette(palette);
    dialog.setFixedSize(width, height);
}

void Place(QDialog& dialog, int left, int top, int width, int height)
{
    dialog.setFixedSize(width, height);
    // On a top-level widget the geometry is that of its content, frame aside.
    dialog.setGeometry(left, top, width, height);
}

int CentredLeft(int width)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect available = screen->availableGeometry();
    // Starting from the left edge of the available area keeps the result right when that edge is
    // not 0. With an area of 1920 from 0, a window 640 wide goes to 640; a window wider than the
    // area gets a left edge before it.
    return available.left() + platform::Int((available.width() - width) / 2.0);
}

void PlaceOkCancel(QDialog& dialog, QPushButton& ok, QPushButton& cancel)
{
    // Until a language has set PBHeight, the OK button's present height serves for both buttons.
    const int height = RiravBasic::PBHeight > 0 ? RiravBasic::PBHeight : ok.height();
    ok.resize(ok.width(), height);
    cancel.resize(cancel.width(), height);
    if (!RiravBasic::StrOk.isEmpty())
        ok.setText(RiravBasic::StrOk);
    if (!RiravBasic::StrCancel.isEmpty())
        cancel.setText(RiravBasic::StrCancel);
    // Needs the dialog's final height: 650 high with 20 pixel buttons gives 610.
    const int top = dialog.height() - height - 20;
    ok.move(20, top);
    cancel.move(dialog.width() - cancel.width() - 20, top);
}

QPushButton* PushButton(QDialog& dialog, const char* name, const char* caption, int left, int top,
                        bool isDefault)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), &dialog);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(left, top, 120, 20);
    // Qt makes push buttons in a dialog auto-default, so a focused one would otherwise take Return
    // from the default button.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

Controls CreateOkCancelAndPreview(QDialog& dialog)
{
    Controls controls{};
    controls.ok = PushButton(dialog, "PBOk", "OK", 20, 610, true);
    controls.cancel = PushButton(dialog, "PBCancel", "Annuler", 460, 610, false);
    controls.preview = new platform::Canvas(&dialog);
    controls.preview->setObjectName(QStringLiteral("CCnvs"));
    controls.preview->setGeometry(52, 50, 512, 512);
    return controls;
}

void LayOver(QDialog& dialog, const QRect& content, QPushButton& ok, QPushButton& cancel)
{
    // The size must be set first, because PlaceOkCancel measures from the dialog's right and
    // bottom edges.
    Place(dialog, CentredLeft(content.width()), content.top(), content.width(), content.height());
    PlaceOkCancel(dialog, ok, cancel);
}

} // namespace DialogFrame
