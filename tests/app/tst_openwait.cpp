#include "appstate/AppShared.h"
#include "app/program/Program.h"
#include "app/shell/AppObject.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "mainwindow/MW.h"
#include "platform/core/MessageBox.h"
#include "platform/core/OpenCancel.h"
#include "platform/core/OpenWork.h"
#include "platform/widgets/OpenWaitWindow.h"
#include "support/ConfigFolder.h"
#include "shared/ModalDriver.h"

#include "../mainwindow/support/MWFixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace OpenSaveSharePict;

namespace {

// Holds each open's work on its thread until the test lets it go, or, for a
// reader that watches the flag, until the open is cancelled. Its state is
// shared with the open's thread, which may still be leaving it when the gate
// is gone.
class WorkGate {
public:
    explicit WorkGate(bool stopsAtCancel = true) : state_(std::make_shared<State>())
    {
        state_->stopsAtCancel = stopsAtCancel;
        platform::SetOpenWorkGateForTests([state = state_] { state->Hold(); });
    }
    ~WorkGate()
    {
        platform::SetOpenWorkGateForTests({});
        Release();
    }

    // Runs on the window's thread inside the wait, as soon as a work is
    // held; set before the open starts.
    void OnHeld(std::function<void()> act) { state_->onHeld = std::move(act); }

    void Release()
    {
        const std::lock_guard lock(state_->mutex);
        state_->open = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        bool stopsAtCancel = true;
        std::function<void()> onHeld;
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;

        void Hold()
        {
            if (onHeld)
                QMetaObject::invokeMethod(qApp, onHeld, Qt::QueuedConnection);
            std::unique_lock lock(mutex);
            while (!open && !(stopsAtCancel && platform::OpenCancelled()))
                changed.wait_for(lock, std::chrono::milliseconds(5));
        }
    };
    std::shared_ptr<State> state_;
};

bool IsWaitWindow(QWidget* modal)
{
    return modal->objectName() == QLatin1String("OpenWait");
}

QAbstractButton* CancelButtonOf(QWidget* modal)
{
    const auto buttons = modal->findChildren<QAbstractButton*>();
    return buttons.size() == 1 ? buttons.first() : nullptr;
}

} // namespace

// The window answers while a picture file is read: it repaints and its
// timers run, the user's input is dropped rather than acted on later, Cancel
// and Escape end the open at once, and quitting cancels it first.
class OpenWaitTest : public QObject {
    Q_OBJECT

    ConfigFolder config_;
    QTemporaryDir home_;
    QTemporaryDir tmp_;
    QTemporaryDir pictures_;
    std::unique_ptr<AppObject> app_;
    int quits_ = 0;
    QString photo_, other_;

    ::MW& window() { return *::MW::Existing(); }

    template <typename T> T* control(const char* name)
    {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    void showWindow()
    {
        window().show();
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    void openCropped()
    {
        app_->Event_OpenDocument(photo_);
        QVERIFY(ModeCropping);
        QTest::keyClick(&window(), Qt::Key_Return);
        QVERIFY(PictureInMemory);
    }

    // What every open leaves: the message boxes, and no read still going on.
    void endOfOpen()
    {
        QTRY_COMPARE(platform::OpenWorkPending(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid() && tmp_.isValid() && pictures_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        app_ = BuildProgram(*qApp);
        fixture::StartProgram(tmp_);
        app_->RequestQuit = [this] { ++quits_; };
        photo_ = fixture::WritePicture(pictures_, QStringLiteral("photo.png"),
                                       fixture::Halves(600, 400, 0xFF2040, 0x2040FF));
        other_ = fixture::WritePicture(pictures_, QStringLiteral("other.png"),
                                       fixture::Halves(300, 600, 0x20FF40, 0xFFFF20));
        app_->Event_Open();
        QVERIFY(::MW::Existing());
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        showWindow();
    }

    void init()
    {
        quits_ = 0;
        App().SomeThingHasChanged = false;
        App().QuitDone = false;
        fixture::TakeMessages();
        platform::OpenWaitWindow::SetShowDelayForTests(0);
        if (!window().isVisible())
            showWindow();
    }

    void cleanup()
    {
        endOfOpen();
        platform::OpenWaitWindow::SetShowDelayForTests(0);
    }

    void cleanupTestCase()
    {
        platform::FinishOpenWork();
        app_.reset();
    }

    void theWaitWindowShowsTheFileAndQtsCancel()
    {
        WorkGate gate;
        QString name;
        bool busy = false;
        QString caption;
        const auto answer = std::make_unique<ModalDriver>(IsWaitWindow, [&](QWidget* modal) {
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("OpenWaitName")))
                name = label->text();
            if (auto* bar = modal->findChild<QProgressBar*>(QStringLiteral("OpenWaitBusy")))
                busy = bar->minimum() == 0 && bar->maximum() == 0 && bar->isVisible();
            QAbstractButton* cancel = CancelButtonOf(modal);
            QVERIFY(cancel);
            caption = cancel->text().remove(u'&');
            gate.Release();
        });
        app_->Event_OpenDocument(photo_);
        QVERIFY(answer->answered());
        QCOMPARE(name, QStringLiteral("photo.png"));
        QVERIFY(busy);
        QCOMPARE(caption, QStringLiteral("Cancel"));
        // Released, the work ended the wait as usual.
        QVERIFY(ModeCropping);
        QVERIFY(!platform::OpenWaitWindow::Shown());
        QVERIFY(fixture::TakeMessages().isEmpty());
    }

    // Cancel drops the read whether or not the reader stops at once, shows
    // nothing, and the next open works.
    void cancelEndsTheOpenWithoutAWord_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("readerStops");
        QTest::newRow("Cancel, reader stops") << false << true;
        QTest::newRow("Escape, reader stops") << true << true;
        QTest::newRow("Cancel, reader goes on") << false << false;
        QTest::newRow("Escape, reader goes on") << true << false;
    }

    void cancelEndsTheOpenWithoutAWord()
    {
        QFETCH(bool, escape);
        QFETCH(bool, readerStops);
        openCropped();
        {
            WorkGate gate(readerStops);
            const auto answer = std::make_unique<ModalDriver>(IsWaitWindow, [escape](QWidget* modal) {
                if (escape)
                    QTest::keyClick(modal, Qt::Key_Escape);
                else
                    QTest::mouseClick(CancelButtonOf(modal), Qt::LeftButton);
            });
            app_->Event_OpenDocument(other_);
            QVERIFY(answer->answered());
            QVERIFY(!platform::OpenWaitWindow::Waiting());
            // As after a file that gives no picture, without its message.
            QVERIFY(fixture::TakeMessages().isEmpty());
            QVERIFY(window().windowTitle().contains(QStringLiteral("[other.png]")));
            QVERIFY(!ModeCropping);
            QVERIFY(!PictureInMemory);
            QVERIFY(!ThePict);
            QVERIFY(!ListDimage);
            gate.Release();
        }
        endOfOpen();
        // The read that went on touched nothing.
        QVERIFY(!ModeCropping);
        QVERIFY(!ThePict);

        // The next open works: no gate now.
        app_->Event_OpenDocument(photo_);
        QVERIFY(fixture::TakeMessages().isEmpty());
        QVERIFY(ModeCropping);
        QCOMPARE(ThePict->width(), 600);
    }

    // A second open while the cancelled read still runs waits for it and then
    // opens its own file.
    void anOpenAfterACancelWhileTheReadGoesOn()
    {
        auto gate = std::make_unique<WorkGate>(false);
        const auto cancel = std::make_unique<ModalDriver>(IsWaitWindow, [](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        app_->Event_OpenDocument(other_);
        QVERIFY(cancel->answered());
        QCOMPARE(platform::OpenWorkPending(), 1);
        // The new open's wait lets the held read go once it shows.
        const auto release = std::make_unique<ModalDriver>(IsWaitWindow, [&gate](QWidget*) {
            gate->Release();
        });
        app_->Event_OpenDocument(photo_);
        QVERIFY(release->answered());
        QVERIFY(ModeCropping);
        QCOMPARE(ThePict->width(), 600);
        QVERIFY(fixture::TakeMessages().isEmpty());
    }

    // A click on the open button and keys during the open are dropped, not
    // acted on once the picture is in.
    void inputDuringTheOpenIsDropped()
    {
        WorkGate gate;
        auto* open = control<QAbstractButton>("BBOpen");
        QVERIFY(open && open->isVisible());
        const bool shiftBefore = fixture::FastStepShown(window());
        bool dialogShown = false;
        const auto chooser = std::make_unique<ModalDriver>(
            [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; },
            [&](QWidget* modal) {
                dialogShown = true;
                modal->close();
            });
        platform::OpenWaitWindow::SetShowDelayForTests(60000);
        gate.OnHeld([&] {
            QTest::mouseClick(open, Qt::LeftButton);
            // Space switches the tool-size arrows' fast step when it reaches the window.
            QTest::keyClick(&window(), Qt::Key_Space);
            QTest::keyClick(window().windowHandle(), Qt::Key_Space);
            gate.Release();
        });
        app_->Event_OpenDocument(photo_);
        QVERIFY(ModeCropping);
        // Whatever was queued has run by now.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!dialogShown);
        QCOMPARE(fixture::FastStepShown(window()), shiftBefore);
        // Outside an open the same input is acted on.
        QTest::keyClick(&window(), Qt::Key_Space);
        QCOMPARE(fixture::FastStepShown(window()), !shiftBefore);
        QTest::keyClick(&window(), Qt::Key_Space);
    }

    // The canvas repaints and timers run while the work is held.
    void theWindowRepaintsWhileItWaits()
    {
        WorkGate gate;
        auto* canvas = control<QWidget>("CCnvs");
        QVERIFY(canvas);
        int paintsWhileWaiting = 0, ticksWhileWaiting = 0;
        struct PaintCounter : QObject {
            int* count;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint && platform::OpenWaitWindow::Waiting())
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paintsWhileWaiting;
        canvas->installEventFilter(&counter);
        QTimer tick;
        platform::OpenWaitWindow::SetShowDelayForTests(60000);
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!platform::OpenWaitWindow::Waiting())
                return;
            ++ticksWhileWaiting;
            canvas->update();
            if (paintsWhileWaiting > 0 && ticksWhileWaiting > 1)
                gate.Release();
        });
        tick.start(5);
        app_->Event_OpenDocument(photo_);
        canvas->removeEventFilter(&counter);
        QVERIFY(paintsWhileWaiting > 0);
        QVERIFY(ticksWhileWaiting > 1);
        QVERIFY(ModeCropping);
    }

    // Ctrl+Q, on the main window or on the wait window, and closing the main
    // window cancel the open and then ask what quitting asks.
    void quittingDuringTheOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Ctrl+Q on the main window, Don't Save") << "main window key" << "Don’t Save";
        QTest::newRow("Ctrl+Q on the wait window, Don't Save") << "wait window key" << "Don’t Save";
        QTest::newRow("Ctrl+Q on the wait window, Cancel") << "wait window key" << "Cancel";
        QTest::newRow("close the main window, Don't Save") << "close" << "Don’t Save";
        QTest::newRow("close the main window, Cancel") << "close" << "Cancel";
    }

    void quittingDuringTheOpen()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        openCropped();
        // Work to lose, as when a picture dropped on the window is opened
        // by the reading step alone.
        App().SomeThingHasChanged = true;
        WorkGate gate;
        std::unique_ptr<ModalDriver> onWaitWindow;
        if (how == u"wait window key") {
            onWaitWindow = std::make_unique<ModalDriver>(IsWaitWindow, [](QWidget* modal) {
                QTest::keyClick(modal, Qt::Key_Q, Qt::ControlModifier);
            });
        } else {
            platform::OpenWaitWindow::SetShowDelayForTests(60000);
            gate.OnHeld([this, how] {
                if (how == u"close")
                    window().windowHandle()->close(); // as the close box does
                else
                    QTest::keyClick(&window(), Qt::Key_Q, Qt::ControlModifier);
            });
        }
        bool asked = false;
        const auto question = std::make_unique<ModalDriver>(
            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
            [&](QWidget* modal) {
                asked = true;
                for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                    if (button->text() == answer)
                        button->click();
            });
        OpenForCrop(other_);
        // The open ended at once, without a word, and nothing was read.
        QVERIFY(!ModeCropping);
        QVERIFY(!ThePict);
        QVERIFY(fixture::TakeMessages().isEmpty());
        QCOMPARE(quits_, 0);
        // Then the question of quitting.
        QTRY_VERIFY(asked);
        QTRY_VERIFY(question->answered());
        const bool quit = answer != u"Cancel";
        QCOMPARE(quits_, quit ? 1 : 0);
        QCOMPARE(App().QuitDone, quit);
        QCOMPARE(window().isVisible(), !(quit && how == u"close"));
    }

    // A real picture that decodes big: the window paints while it is read.
    void aLargePictureIsReadWhileTheWindowPaints()
    {
        const QString large = fixture::WritePicture(pictures_, QStringLiteral("large.png"),
                                                    fixture::Halves(8000, 8000, 0x808080, 0x404040));
        auto* canvas = control<QWidget>("CCnvs");
        QVERIFY(canvas);
        int ticksWhileWaiting = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (platform::OpenWaitWindow::Waiting())
                ++ticksWhileWaiting;
        });
        tick.start(1);
        // The wait window may show on a slow machine: let the read go on.
        app_->Event_OpenDocument(large);
        QVERIFY(ticksWhileWaiting > 0);
        QVERIFY(ModeCropping);
        QCOMPARE(ThePict->width(), 8000);
        QVERIFY(fixture::TakeMessages().isEmpty());
        QFile::remove(large);
    }

private:
    void OpenForCrop(const QString& path)
    {
        OpenSaveSharePict::Init();
        OpenSaveSharePict::ShowAndCrop(QFileInfo(path));
    }
};

QTEST_MAIN(OpenWaitTest)
#include "tst_openwait.moc"
