/*
 * Runs the small modal window that offers the recent files in a pop-up and can erase the list.
 * Showing or activating the window places it over the main window and refills the pop-up from
 * OpenRecentModule_200, so its rows follow the current list. A chosen row is passed on as a
 * submenu item number to DoMenuRecents(), which does the opening. CanChange separates the user's
 * choices from the index changes that refilling causes, and the event filter keeps the closed
 * pop-up from choosing by wheel or keyboard.
 */
#include "WRecents.h"

#include "OpenRecentModule_200.h"
#include "appstate/AppShared.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Truncate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr QSize kSize{300, 94};

// "System" at a design text size, which counts pixels as a point did on the
// framework's screens: the captions keep the room the controls were drawn for.
QFont DesignFont(int pixels)
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

WRecents::WRecents()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , erase_(new QPushButton(QStringLiteral("Sans_titre"), this))
    , recents_(new QComboBox(this))
{
    setObjectName(QStringLiteral("WRecents"));
    setWindowTitle(QStringLiteral("Fichiers récents"));
    setFixedSize(kSize);
    setSizeGripEnabled(false);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    erase_->setObjectName(QStringLiteral("PBErase"));
    erase_->setGeometry(20, 14, 260, 16);
    erase_->setFont(DesignFont(10));
    // Without this, QDialog could make the button its default, and Enter would then press erase.
    erase_->setAutoDefault(false);
    erase_->setDefault(false);
    connect(erase_, &QPushButton::clicked, this, &WRecents::PBErase_Action);

    recents_->setObjectName(QStringLiteral("PPRecents"));
    recents_->setGeometry(20, 39, 260, 20);
    recents_->setFont(DesignFont(12));
    recents_->installEventFilter(this);
    connect(recents_, &QComboBox::currentIndexChanged, this, &WRecents::PPRecents_Change);
    setTabOrder(erase_, recents_);
}

int WRecents::Left() const
{
    // Maps the content's origin, so the result leaves out the window's frame and title bar.
    return mapToGlobal(QPoint(0, 0)).x();
}

int WRecents::Top() const
{
    return mapToGlobal(QPoint(0, 0)).y();
}

void WRecents::SetLeft(int left)
{
    // setGeometry() places the content, as Left() and Top() measure it; move() would place the
    // frame and shift the window by the frame's thickness.
    setGeometry(QRect(QPoint(left, Top()), size()));
}

void WRecents::SetTop(int top)
{
    setGeometry(QRect(QPoint(Left(), top), size()));
}

int WRecents::CentredLeft() const
{
    const QRect main = OpenRecentModule_200::MainWindowContent();
    // With the main content at 100 and 1000 wide, this window's 300 pixels give 100 + 700 / 2 =
    // 450.
    return platform::Int(main.left() + (main.width() - width()) / 2.0);
}

// Also runs when the window becomes active again, for instance after a message box closes, so it
// must stay harmless to repeat.
void WRecents::Event_Activate()
{
    SetLeft(CentredLeft());
    SetTop(OpenRecentModule_200::MainWindowContent().top() + App().MenuBarHeight);
    Init();
}

void WRecents::Init()
{
    // clear(), the first addItem() and setCurrentIndex() can all emit currentIndexChanged; while
    // this is false PPRecents_Change() ignores them.
    CanChange = false;
    erase_->setText(OpenRecentModule_200::StrEraseFileList);
    erase_->setFixedHeight(16);
    recents_->setFixedHeight(20);
    recents_->clear();
    recents_->addItem(OpenRecentModule_200::StrFileList);
    // The display names themselves: the submenu's texts carry "&" doubled.
    const int n = OpenRecentModule_200::NbrRecents;
    // Same order as the submenu, one row lower because of the title: with 3 entries, rows 1, 2 and
    // 3 show entries 2, 1 and 0.
    for (int k = 0; k < n; ++k)
        recents_->addItem(OpenRecentModule_200::FileSurName.at(n - 1 - k));
    recents_->setCurrentIndex(0);
    CanChange = true;
}

void WRecents::PPRecents_Change()
{
    const int row = recents_->currentIndex();
    // Row 0 is the title and -1 means an empty pop-up; neither stands for a file.
    if (!CanChange || row < 1)
        return;
    // Row 1 is submenu item 0, the newest entry. This holds only while Init() and UpdateMenu()
    // list the entries in the same order.
    OpenRecentModule_200::DoMenuRecents(row - 1);
    hide();
}

void WRecents::PBErase_Action()
{
    const int answer = platform::MsgBox(RiravMask::StrRecentFilesLost,
                                        platform::MsgFlag::YesNo | platform::MsgFlag::Caution);
    // Any answer but yes leaves both the list and the window as they are.
    if (answer != RiravBasic::YesPressed)
        return;
    // InitRecents() empties the list and hides the submenu; the preferences are written afterwards
    // so that they record the empty list.
    OpenRecentModule_200::InitRecents();
    if (App().WritePreferences)
        App().WritePreferences();
    hide();
}

void WRecents::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Event_Activate();
}

void WRecents::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange also comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

bool WRecents::eventFilter(QObject* watched, QEvent* event)
{
    // On the closed pop-up the wheel, the arrow keys and typed letters (its
    // type-ahead search) would select a row, each a choice that opens a
    // picture: only the opened list chooses.
    if (watched == recents_) {
        // Input methods deliver composed text in events of their own, which the key test below
        // would not catch.
        if (event->type() == QEvent::Wheel || event->type() == QEvent::InputMethod)
            return true;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab, Enter and Escape carry control characters, which are not printable, so they
            // pass on and still move the focus or close the dialog.
            const QString typed = key->text();
            // Space opens the list, as a click does.
            if (!typed.isEmpty() && typed.at(0).isPrint() && key->key() != Qt::Key_Space)
                return true;
            // Alt+Down has to reach the combo box, which opens its list on it.
            const bool opensTheList = key->modifiers().testFlag(Qt::AltModifier);
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                return !opensTheList;
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowRecentsWindow()
{
    // The same window is reused at each call, so its pop-up still holds the earlier rows until
    // showing it runs Init().
    WRecents& window = WRecents::Instance();
    window.SetLeft(window.CentredLeft());
    // Blocks in its own event loop until the window is hidden, by a choice, an erase or closing
    // it.
    window.exec();
}
