/*
 * Runs one AppObject on a FakeMainWindow, with the engine's callbacks replaced by counters, and
 * checks what each answer to the unsaved-changes question lets happen. App().SomeThingHasChanged
 * decides whether the question comes up. It is a real modal box, so its answer is armed before the
 * call that shows it. DoClose and Event_CancelClose return true when the closing was cancelled,
 * while ICanClose returns true when it may go ahead. The shared state outlives each test, and init
 * puts back the parts the tests rely on.
 */
#include "appstate/AppShared.h"
#include "app/shell/AppObject.h"
#include "localisation/RiravBasic.h"
#include "recents/OpenRecentModule_200.h"
#include "support/ConfigFolder.h"
#include "support/FakeMainWindow.h"
#include "support/FakeMessageBoxes.h"
#include "shared/ModalDriver.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The unsaved-changes question and the roads through it: quitting, replacing
// the picture, files handed over from outside and from the recent list.
class ClosingTest : public QObject {
    Q_OBJECT

    ConfigFolder config_;

    std::unique_ptr<AppObject> app_;
    // Kept only to look at the fake's fields; this class never deletes it.
    FakeMainWindow* window_ = nullptr;
    QTemporaryDir pictures_;
    int quits_ = 0;
    int undoFolderEmptied_ = 0;
    int saves_ = 0;
    bool saveWrites_ = false;
    QStringList opened_;
    int inits_ = 0;

    QString picture(const QString& name) const { return pictures_.filePath(name); }

    // Writes a plain-text PBM of one pixel, enough for a file that really exists at that path.
    void makePicture(const QString& name) const
    {
        QFile file(picture(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("P1\n1 1\n0\n");
    }

private slots:
    void initTestCase()
    {
        
        QVERIFY(pictures_.isValid());
        app_ = std::make_unique<AppObject>([this](QMenuBar* bar) {
            window_ = new FakeMainWindow;
            window_->SetMenuBar(bar);
            return window_;
        });
        // Counts the request instead of ending the test program.
        app_->RequestQuit = [this] { ++quits_; };
        AppShared& app = App();
        app.Engine.DelTempoFiles = [this] { ++undoFolderEmptied_; };
        app.Engine.Init = [this] { ++inits_; };
        app.Engine.ShowAndCrop = [this](const QString& path) { opened_ << path; };
        // Goes out of scope at the end of initTestCase and takes its handler with it, so that
        // later tests get real boxes unless they make a recorder of their own.
        FakeMessageBoxes boxes;  // the first run may warn about nothing
        app_->Event_Open();
        QVERIFY(boxes.shown.isEmpty());
        // Set after Event_Open, so that the captions the tests look for are the English ones
        // whatever the opening chose.
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }

    void init()
    {
        quits_ = undoFolderEmptied_ = saves_ = inits_ = 0;
        opened_.clear();
        saveWrites_ = false;
        AppShared& app = App();
        // Installed anew each time, because saveWithoutTheEngineKeepsTheWork removes it. Like a
        // real save, it clears the change flag only when the file was written.
        app.Engine.SaveIncones = [this] {
            ++saves_;
            if (saveWrites_)
                App().SomeThingHasChanged = false;
            return saveWrites_;
        };
        app.SomeThingHasChanged = false;
        // Quitter is not reset here: the row "save not written" finds it true from the row before,
        // and DoClose itself has to turn it back to false.
        app.QuitDone = false;
        OpenRecentModule_200::InitRecents();
    }

    void quitWithoutChangesAsksNothing()
    {
        // Any question shown would be left unanswered and fail below.
        QVERIFY(!app_->Event_CancelClose());
        QCOMPARE(quits_, 1);
        QCOMPARE(undoFolderEmptied_, 1);
        QVERIFY(App().QuitDone);
        QVERIFY(App().Quitter);
    }

    void theQuestionShowsTheProgramsOwnButtons()
    {
        App().SomeThingHasChanged = true;
        QStringList captions;
        QString text, explanation, title;
        bool caution = false, saveIsDefault = false;
        const auto answer = WhenModalAppears([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // On failure this leaves only the lambda; the checks after DoClose would then find no
            // captions.
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons())
                captions << button->text();
            text = box->text();
            explanation = box->informativeText();
            title = box->windowTitle();
            caution = box->icon() == QMessageBox::Warning;
            saveIsDefault = box->defaultButton() && box->defaultButton()->text() == "Save";
            box->reject();  // Escape
        });
        QVERIFY(app_->DoClose());
        // The order of the buttons in a message box depends on the platform's style, so only the
        // set of captions is compared.
        captions.sort();
        QCOMPARE(captions, QStringList({"Cancel", "Don’t Save", "Save"}));
        QCOMPARE(text, QStringLiteral("Do you want to save your changes ?"));
        QCOMPARE(explanation, QStringLiteral("If you don't save, your changes will be lost."));
        QVERIFY(title.isEmpty());
        QVERIFY(caution);
        QVERIFY(saveIsDefault);
    }

    void quitAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("saveWrites");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<int>("saves");
        // The captions must match the buttons to the letter, including the curly apostrophe in the
        // next row.
        QTest::newRow("cancel") << "Cancel" << false << true << 0;
        QTest::newRow("don't save") << "Don’t Save" << false << false << 0;
        QTest::newRow("save written") << "Save" << true << false << 1;
        // The name or folder dialog cancelled, or a file that failed: the work stays.
        QTest::newRow("save not written") << "Save" << false << true << 1;
    }

    void quitAnswers()
    {
        QFETCH(QString, button);
        QFETCH(bool, saveWrites);
        QFETCH(bool, cancelled);
        QFETCH(int, saves);
        saveWrites_ = saveWrites;
        App().SomeThingHasChanged = true;
        const auto answer = ClickWhenModalAppears(button);
        // With "Save" and saveWrites false, for example, the save runs once, DoClose returns true,
        // the change flag stays set and neither the quit nor the emptying of the undo folder
        // happens.
        QCOMPARE(app_->DoClose(), cancelled);
        QCOMPARE(saves_, saves);
        QCOMPARE(App().Quitter, !cancelled);
        QCOMPARE(App().SomeThingHasChanged, cancelled);
        QCOMPARE(quits_, cancelled ? 0 : 1);
        QCOMPARE(undoFolderEmptied_, cancelled ? 0 : 1);
        QCOMPARE(App().QuitDone, !cancelled);
    }

    void saveWithoutTheEngineKeepsTheWork()
    {
        // An empty callback counts as a save that wrote nothing, so the quit is cancelled rather
        // than the work lost.
        App().Engine.SaveIncones = nullptr;
        App().SomeThingHasChanged = true;
        const auto answer = ClickWhenModalAppears(QStringLiteral("Save"));
        QVERIFY(app_->DoClose());
        QVERIFY(App().SomeThingHasChanged);
        QCOMPARE(quits_, 0);
    }

    void closeBoxOfTheQuestionIsCancel()
    {
        App().SomeThingHasChanged = true;
        const auto answer = WhenModalAppears([](QWidget* modal) { modal->close(); });
        QVERIFY(app_->DoClose());
        QVERIFY(App().SomeThingHasChanged);
    }

    void oneQuitReachingDoCloseTwice()
    {
        App().SomeThingHasChanged = true;
        // The framework's quit closes the window, which asks DoClose again.
        bool innerCancelled = true;
        // Stands in for the framework: the first quit request calls DoClose again from inside the
        // outer DoClose. innerCancelled starts as true, so the check below also fails if that
        // inner call never takes place.
        app_->RequestQuit = [&] {
            ++quits_;
            if (quits_ == 1)
                innerCancelled = app_->DoClose();
        };
        const auto answer = ClickWhenModalAppears(QStringLiteral("Don’t Save"));
        QVERIFY(!app_->DoClose());
        QVERIFY(!innerCancelled);
        QCOMPARE(quits_, 1);  // the inner call did not quit again
        // A later close request finds nothing to ask and quits again.
        QVERIFY(!app_->DoClose());
        // The block on a second quit lasts only for the nested call; afterwards a new request
        // counts again, from 1 to 2.
        QCOMPARE(quits_, 2);
        // The lambda above refers to a local variable, and init does not reset RequestQuit, so it
        // is replaced before the test returns.
        app_->RequestQuit = [this] { ++quits_; };
    }

    void iCanCloseAnswers_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("saveWrites");
        QTest::addColumn<bool>("mayClose");
        QTest::newRow("no changes") << false << QString() << false << true;
        QTest::newRow("cancel") << true << "Cancel" << false << false;
        QTest::newRow("don't save") << true << "Don’t Save" << false << true;
        QTest::newRow("save written") << true << "Save" << true << true;
        QTest::newRow("save not written") << true << "Save" << false << false;
    }

    void iCanCloseAnswers()
    {
        QFETCH(bool, changed);
        QFETCH(QString, button);
        QFETCH(bool, saveWrites);
        QFETCH(bool, mayClose);
        saveWrites_ = saveWrites;
        App().SomeThingHasChanged = changed;
        // Declared outside the if so that the driver lives until ICanClose returns; the row
        // without changes has no button and arms none.
        std::unique_ptr<ModalDriver> answer;
        if (!button.isEmpty())
            answer = ClickWhenModalAppears(button);
        QCOMPARE(app_->ICanClose(), mayClose);
        // Both "Don’t Save" and a written save clear the flag; it survives only when closing is
        // refused.
        QCOMPARE(App().SomeThingHasChanged, changed && !mayClose);
        // ICanClose only asks and saves: unlike DoClose it leaves the undo folder alone and does
        // not quit.
        QCOMPARE(undoFolderEmptied_, 0);
        QCOMPARE(quits_, 0);
    }

    void documentFromOutsideOpensForCropping()
    {
        makePicture(QStringLiteral("photo.pbm"));
        app_->Event_OpenDocument(picture(QStringLiteral("photo.pbm")));
        QCOMPARE(inits_, 1);
        QCOMPARE(opened_, QStringList{picture(QStringLiteral("photo.pbm"))});
        QCOMPARE(OpenRecentModule_200::FilePathName, QStringList{picture(QStringLiteral("photo.pbm"))});
        QVERIFY(window_->focused > 0);
        // The recent list is already in the preferences file when Event_OpenDocument returns, not
        // just in memory.
        QFile prefs(App().PrefFile);
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        QVERIFY(prefs.readAll().contains(picture(QStringLiteral("photo.pbm")).toUtf8()));
    }

    void missingDocumentFromOutsideIsIgnored()
    {
        FakeMessageBoxes boxes;
        App().SomeThingHasChanged = true;  // not even the question is asked
        app_->Event_OpenDocument(picture(QStringLiteral("never there.png")));
        // An empty path is treated like a file that does not exist.
        app_->Event_OpenDocument(QString());
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(inits_, 0);
        QVERIFY(opened_.isEmpty());
    }

    // A name given by bytes that the system cannot turn into text names no
    // file that can be opened: the program says so, and changes nothing.
    void commandLineFileNamedByBytesThatAreNotTextIsNotFound()
    {
        FakeMessageBoxes boxes;
        App().SomeThingHasChanged = true;
        // The flag beside the path tells whether the name was valid text. False brings up the
        // message, which gives the file name without its folder; true with a missing file, as
        // further down, stays silent and leaves the count at 1.
        app_->OpenOnceDrawn({{picture(QStringLiteral("bad\uFFFD.png")), false}});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("File not found (bad\uFFFD.png)."));
        QCOMPARE(inits_, 0);
        QVERIFY(opened_.isEmpty());
        QVERIFY(App().SomeThingHasChanged);
        // A name of text that names nothing is still ignored.
        app_->OpenOnceDrawn({{picture(QStringLiteral("never there.png")), true}});
        QCOMPARE(boxes.shown.size(), 1);
        App().SomeThingHasChanged = false;
    }

    void documentRefusedByTheQuestionChangesNothing()
    {
        makePicture(QStringLiteral("other.pbm"));
        App().SomeThingHasChanged = true;
        const auto answer = ClickWhenModalAppears(QStringLiteral("Cancel"));
        app_->Event_OpenDocument(picture(QStringLiteral("other.pbm")));
        // The question comes before Engine.Init, so a refusal leaves the current picture as it
        // was.
        QCOMPARE(inits_, 0);
        QVERIFY(opened_.isEmpty());
        QVERIFY(App().SomeThingHasChanged);
    }

    void missingRecentFileIsDroppedAndReported()
    {
        const QString gone = picture(QStringLiteral("photo.png"));
        OpenRecentModule_200::AddRecent(gone);
        FakeMessageBoxes boxes;
        // Unlike Event_OpenDocument, this road reports a missing file and also takes its entry off
        // the recent list, from 1 back to 0.
        app_->ReadThisFile(gone);
        QCOMPARE(OpenRecentModule_200::NbrRecents, 0);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("File not found (photo.png)."));
        QCOMPARE(boxes.shown[0].flags, 0);
        QVERIFY(boxes.shown[0].title.isEmpty());
        QCOMPARE(inits_, 0);
    }

    void recentFileNamesAreCaseSensitive()
    {
        makePicture(QStringLiteral("Cat.pbm"));
        makePicture(QStringLiteral("cat.pbm"));
        app_->ReadThisFile(picture(QStringLiteral("Cat.pbm")));
        app_->ReadThisFile(picture(QStringLiteral("cat.pbm")));
        // Paths that differ only in case make two entries; comparing without case would merge them
        // into one.
        QCOMPARE(OpenRecentModule_200::NbrRecents, 2);
    }

    void unhandledExceptionShowsTheMessageAndGoesOn()
    {
        FakeMessageBoxes boxes;
        // True means that the program carries on. The box shows a fixed sentence, and the
        // exception's own text "x" does not appear in it.
        QVERIFY(app_->Event_UnhandledException(std::make_exception_ptr(std::runtime_error("x"))));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QStringLiteral("You are the victim of a near fatal mistake..."));
        QCOMPARE(boxes.shown[0].flags, 0);
    }

    void cleanupTestCase()
    {
        // The callbacks capture this, so they are removed from the shared state before the
        // application object and the test go.
        App().Engine = {};
        app_.reset();
    }
};

QTEST_MAIN(ClosingTest)
#include "tst_closing.moc"
