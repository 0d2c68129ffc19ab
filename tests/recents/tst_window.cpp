/*
 * Runs the recent-files window in its real modal loop: a test fills the global list, calls
 * showAndDo with an act, and afterwards compares what the act copied into locals. The driver
 * inside showAndDo starts the act only when the window waits for input, so clicks and keys reach a
 * live window. A question raised by the act needs a second driver, from Answer, set up before the
 * click or key that raises it. The list, the language and program_.opened outlive a test, so init
 * resets them before each one.
 */
#include "app/shell/MainMenuBar.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "recents/OpenRecentModule_200.h"
#include "recents/WRecents.h"
#include "shared/ModalDriver.h"
#include "support/RecentsApp.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWheelEvent>

using namespace OpenRecentModule_200;

namespace {

// Answers the next question with the button of that caption; records its text.
std::unique_ptr<ModalDriver> Answer(const QString& caption, QString* text, int* flagsIcon)
{
    // The caption is copied because the lambda runs after Answer has returned; text and flagsIcon
    // are written through, so the caller's variables must outlive the driver.
    return WhenModalAppears([caption, text, flagsIcon](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failed check leaves only this lambda. The box then stays open, as it does when no
        // button has the caption, until the driver's watchdog closes it and fails the test.
        QVERIFY(box);
        *text = box->text();
        *flagsIcon = box->icon();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == caption)
                button->click();
    });
}

// Chooses a row of the pop-up as a user does: opens its list, steps down to
// the row and presses Return.
void ChooseRow(QComboBox& box, int row)
{
    box.showPopup();
    QAbstractItemView* list = box.view();
    // Steps down only: from row 0, row 2 takes two Down keys, while a row at or above the current
    // one takes none and Return picks the current row.
    for (int i = box.currentIndex(); i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

QStringList rows(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

// The recent-files window, shown by the main window's button as the program
// shows it, driven through its pop-up and its erase button.
class WindowTest : public QObject {
    Q_OBJECT

    FreshHome home_;
    // Declared after home_, so it is built once home_ exists and is destroyed before it.
    RecentsApp program_;

    // Shows the window as the main window's button does, runs act on it once it
    // is up, and returns when the window has been hidden. An act that leaves
    // it open closes it.
    void showAndDo(std::function<void(WRecents&)> act)
    {
        WRecents& window = WRecents::Instance();
        // The driver must exist before ShowWRecents, which blocks until the window is hidden;
        // leaving this function disarms it. While act runs this driver is no longer waiting, so a
        // box opened by act is left to the driver made for it.
        const ModalDriver driver(window, [&](QWidget*) {
            act(window);
            if (window.isVisible())
                window.close();
        });
        App().Recents.ShowWRecents();
    }

    // Returns the paths in the order they were added, oldest first, while the pop-up lists the
    // newest first under its title row. Row r is therefore paths.at(3 - r): row 1 is C at index 2,
    // row 3 is A at index 0.
    QStringList picturesABC()
    {
        QStringList paths;
        for (const char* name : {"one/A.pbm", "two/B&B.pbm", "three/C.pbm"})
            paths << program_.MakePicture(QString::fromUtf8(name));
        for (const QString& path : paths)
            AddRecent(path);
        return paths;
    }

private slots:
    void initTestCase()
    {
        // Installed before the program starts and taken out after it stops, so the handler is in
        // place for the program's whole run.
        platform::MessageBoxDialog::Install();
        program_.Start();
    }
    void cleanupTestCase()
    {
        program_.Stop();
        platform::SetMessageBoxHandler(nullptr);
    }
    // Runs before every test and every data row. The language goes back to 0 here because the
    // language tests leave theirs set, and anEmptyListStillAsks relies on the list being empty
    // after InitRecents.
    void init()
    {
        InitRecents();
        program_.opened.clear();
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void standsOverTheMainWindowWithTheList()
    {
        picturesABC();
        const QRect main = program_.window->content;
        int left = 0, top = 0;
        QString title, caption;
        QStringList shown;
        QSize size;
        showAndDo([&](WRecents& window) {
            left = window.Left();
            top = window.Top();
            title = window.windowTitle();
            caption = window.PBErase().text();
            shown = rows(window.PPRecents());
            size = window.size();
            // A failure here returns from the act alone; showAndDo still closes the window and the
            // checks below still run.
            QCOMPARE(window.PPRecents().currentIndex(), 0);
        });
        QCOMPARE(left, main.left() + 160);
        QCOMPARE(top, main.top() + 20);
        QCOMPARE(size, QSize(300, 94));
        // The title is French although language 0 gives English captions;
        // followsTheLanguageButKeepsItsTitle expects the same title under language 1.
        QCOMPARE(title, QStringLiteral("Fichiers récents"));
        QCOMPARE(caption, QStringLiteral("Erase the recent files list"));
        // The display names themselves, newest first: no doubled "&" here.
        QCOMPARE(shown, QStringList({"Recent files list", "three/C.pbm", "two/B&B.pbm", "one/A.pbm"}));
        // Filling the pop-up and selecting its title row must not count as a choice.
        QVERIFY(program_.opened.isEmpty());
    }

    void aMovedWindowIsPutBack()
    {
        const QRect main = program_.window->content;
        // One window object serves all showings, so this position would remain if showing the
        // window did not place it again.
        showAndDo([](WRecents& window) { window.SetLeft(3); window.SetTop(4); });
        int left = 0, top = 0;
        showAndDo([&](WRecents& window) {
            left = window.Left();
            top = window.Top();
        });
        QCOMPARE(left, main.left() + 160);
        QCOMPARE(top, main.top() + 20);
    }

    void choosingARowOpensItsPictureAndHides()
    {
        const QStringList paths = picturesABC();
        // Row 2 is B, the second newest, which is paths.at(1).
        showAndDo([](WRecents& window) { ChooseRow(window.PPRecents(), 2); });
        QCOMPARE(program_.opened, QStringList{paths.at(1)});
        QVERIFY(!WRecents::Instance().isVisible());
        // B traded places with C; the submenu's first item has the check mark.
        QCOMPARE(FilePathName, QStringList({paths.at(0), paths.at(2), paths.at(1)}));
        QVERIFY(SubMenu0()->isChecked());

        // The next showing has the title row selected again.
        int current = -1;
        // Starting from -1, a value no selected row has, keeps the test from passing when the act
        // never ran.
        showAndDo([&](WRecents& window) { current = window.PPRecents().currentIndex(); });
        QCOMPARE(current, 0);
    }

    void aDeclinedRowStillHides()
    {
        const QStringList paths = picturesABC();
        // With unsaved changes, choosing a row first asks whether to save them; Cancel must stop
        // the opening.
        App().SomeThingHasChanged = true;
        QString question;
        int icon = -1;
        showAndDo([&](WRecents& window) {
            // Made while the recents window is the active modal one, so this driver passes over
            // that window and takes the box that opens above it. It has to stay in scope during
            // ChooseRow, because its destruction disarms it.
            const auto answered = Answer(QStringLiteral("Cancel"), &question, &icon);
            ChooseRow(window.PPRecents(), 3);
        });
        // Reset before the checks: a failed QCOMPARE returns at once and would leave the flag set
        // for later tests.
        App().SomeThingHasChanged = false;
        QCOMPARE(question, QStringLiteral("Do you want to save your changes ?"));
        QVERIFY(program_.opened.isEmpty());
        QVERIFY(!WRecents::Instance().isVisible());
        // A declined row keeps its place; only an accepted one is moved to the newest end.
        QCOMPARE(FilePathName, paths);
    }

    void theTitleRowTheWheelAndTheArrowsOpenNothing()
    {
        picturesABC();
        bool stillOpen = false;
        int current = -1;
        showAndDo([&](WRecents& window) {
            QComboBox& box = window.PPRecents();
            // No Down key is sent for row 0, so this is Return on the title row of the opened
            // list.
            ChooseRow(box, 0);
            // An angle delta of -120 is one wheel notch downwards, which makes an ordinary closed
            // combo box select its next row.
            QWheelEvent wheel(QPointF(10, 10), box.mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&box, &wheel);
            // On an ordinary closed combo box, Down would select row 1 and End the last row, here
            // A.
            QTest::keyClick(&box, Qt::Key_Down);
            QTest::keyClick(&box, Qt::Key_End);
            current = box.currentIndex();
            // Read inside the act, since showAndDo closes a window left open and the answer would
            // be false afterwards.
            stillOpen = window.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(current, 0);
        QVERIFY(program_.opened.isEmpty());
        QCOMPARE(NbrRecents, 3);
    }

    // The closed pop-up has the focus: typing the first letters of an entry
    // selects nothing; in the opened list the same letters find the row, and
    // Return there chooses it.
    void typingOnTheClosedPopUpOpensNothing()
    {
        const QStringList paths = picturesABC();
        bool stillOpen = false;
        int current = -1;
        showAndDo([&](WRecents& window) {
            QComboBox& box = window.PPRecents();
            box.setFocus();
            // These letters begin "three", "two" and "one", so an ordinary closed combo box would
            // jump to one of those rows.
            QTest::keyClicks(&box, QStringLiteral("tTo"));
            // Text from an input method arrives as this event and not as key presses, so it is
            // tried separately.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("one"));
            QApplication::sendEvent(&box, &commit);
            current = box.currentIndex();
            stillOpen = window.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(current, 0);
        QVERIFY(program_.opened.isEmpty());

        showAndDo([](WRecents& window) {
            QComboBox& box = window.PPRecents();
            box.showPopup();
            // Only "one/A.pbm" starts with an O, so the search lands on row 3, which is
            // paths.at(0).
            QTest::keyClick(box.view(), Qt::Key_O);
            QTest::keyClick(box.view(), Qt::Key_Return);
        });
        QCOMPARE(program_.opened, QStringList{paths.at(0)});
        QVERIFY(!WRecents::Instance().isVisible());
    }

    void aRowWhoseFileIsGoneLeavesTheList()
    {
        const QStringList paths = picturesABC();
        QVERIFY(QFile::remove(paths.at(2)));  // C, the newest: row 1
        QString message;
        int icon = -1;
        showAndDo([&](WRecents& window) {
            const auto answered = Answer(QStringLiteral("OK"), &message, &icon);
            ChooseRow(window.PPRecents(), 1);
        });
        // The message gives the bare file name, without the folder "three/" that the pop-up shows.
        QCOMPARE(message, QStringLiteral("File not found (C.pbm)."));
        QVERIFY(!WRecents::Instance().isVisible());
        QStringList shown;
        // Shown a second time because the removal is checked in the rows of a new showing; B has
        // moved up to row 1.
        showAndDo([&](WRecents& window) { shown = rows(window.PPRecents()); });
        QCOMPARE(shown, QStringList({"Recent files list", "two/B&B.pbm", "one/A.pbm"}));
    }

    void fifteenEntriesGiveSixteenRows()
    {
        // Adds p0 to p14. These files need not exist, since an entry's file is missed only when
        // its row is chosen.
        for (int i = 0; i < MaxRecents; ++i)
            AddRecent(QStringLiteral("/pictures/p%1.png").arg(i));
        QStringList shown;
        showAndDo([&](WRecents& window) { shown = rows(window.PPRecents()); });
        // One title row and 15 entries. Row r shows p(15 - r), so row 1 is p14 and row 15 is p0,
        // each with its last folder name.
        QCOMPARE(shown.size(), 16);
        QCOMPARE(shown.at(1), QStringLiteral("pictures/p14.png"));
        QCOMPARE(shown.at(15), QStringLiteral("pictures/p0.png"));
    }

    void eraseAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("erased");
        QTest::newRow("No keeps the list") << "No" << false;
        QTest::newRow("Yes empties it") << "Yes" << true;
    }
    void eraseAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, erased);
        const QStringList paths = picturesABC();
        // Saves the three entries first, so that the No case has lines to keep. The test does not
        // save again, so the "0" expected after Yes must come from the erase itself.
        program_.app->WritePreferences();
        QString question;
        int icon = -1;
        bool openAfter = false;
        showAndDo([&](WRecents& window) {
            const auto answered = Answer(answer, &question, &icon);
            QTest::mouseClick(&window.PBErase(), Qt::LeftButton);
            openAfter = window.isVisible();
        });
        QCOMPARE(question, QStringLiteral("You really want to delete the list of recent files ?"));
        QCOMPARE(icon, int(QMessageBox::Warning));
        // No returns to the open window, while Yes also hides it.
        QCOMPARE(openAfter, !erased);
        QCOMPARE(NbrRecents, erased ? 0 : 3);
        QCOMPARE(MenuOpenRecent()->isVisible(), !erased);
        // The saved lines are the count, the paths oldest first, and a closing "-1"; an empty list
        // leaves just "0" and "-1".
        QCOMPARE(RecentsApp::PrefsRecentLines(),
                 erased ? QStringList({"0", "-1"})
                        : QStringList({"3", paths.at(0), paths.at(1), paths.at(2), "-1"}));
    }

    void anEmptyListStillAsks()
    {
        QStringList shown;
        QString question;
        int icon = -1;
        showAndDo([&](WRecents& window) {
            shown = rows(window.PPRecents());
            const auto answered = Answer(QStringLiteral("Yes"), &question, &icon);
            QTest::mouseClick(&window.PBErase(), Qt::LeftButton);
        });
        QCOMPARE(shown, QStringList{"Recent files list"});
        // Only the driver from Answer writes question, so text in it proves that the box came up.
        QVERIFY(!question.isEmpty());
        QVERIFY(!WRecents::Instance().isVisible());
    }

    void followsTheLanguageButKeepsItsTitle()
    {
        RiravBasic::Langage = 1;
        // Setting Langage alone is not relied on: SetLangage follows it, before the window is
        // shown.
        RiravBasic::SetLangage();
        QString title, caption, titleRow;
        showAndDo([&](WRecents& window) {
            title = window.windowTitle();
            caption = window.PBErase().text();
            titleRow = window.PPRecents().itemText(0);
        });
        QCOMPARE(title, QStringLiteral("Fichiers récents"));
        QCOMPARE(caption, QStringLiteral("Effacer la liste des fichiers récents"));
        QCOMPARE(titleRow, QStringLiteral("Liste des fichiers récents"));
    }

    void captionsFitTheirControls_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1;
        QTest::newRow("German") << 2;
    }

    // The button's 10 and the pop-up's 12 are pixels: the caption stays inside
    // the 16-pixel button and the title row inside the 20-pixel pop-up.
    void captionsFitTheirControls()
    {
        QFETCH(int, language);
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
        showAndDo([](WRecents& window) {
            const QPushButton& erase = window.PBErase();
            const QComboBox& list = window.PPRecents();
            QCOMPARE(erase.font().pixelSize(), 10);
            QCOMPARE(list.font().pixelSize(), 12);
            const QFontMetrics button(erase.font()), popup(list.font());
            QVERIFY(button.height() <= erase.height());
            QVERIFY(button.horizontalAdvance(erase.text()) < erase.width());
            // Leaves 16 of the pop-up's 20 pixels for the text, and the next line keeps 20 pixels
            // of its width free, so a caption that just fills the control fails.
            QVERIFY(popup.height() <= list.height() - 4);
            QVERIFY(popup.horizontalAdvance(list.itemText(0)) < list.width() - 20);
        });
    }

    void lookAtIt()
    {
        // A picture of the window for a human eye, when asked for.
        const QByteArray target = qgetenv("TAMBLORIN_RECENTS_SHOT");
        // An unset variable reads as empty, so an ordinary run skips here before adding pictures
        // or showing the window.
        if (target.isEmpty())
            QSKIP("set TAMBLORIN_RECENTS_SHOT to a PNG path to save a picture");
        picturesABC();
        showAndDo([&](WRecents& window) { window.grab().save(QString::fromLocal8Bit(target)); });
    }
};

// Creates a QApplication, which the widgets need; a test without them can do with
// QTEST_GUILESS_MAIN.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
