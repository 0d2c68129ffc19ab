/*
 * Checks that work handed to RunOpenWork runs on another thread, and what the caller gets back:
 * true for finished work, false for cancelled work, or the exception the work threw. A test
 * registers its waiter or yield handler first, since both are set globally and RunOpenWork is not
 * given them. Cancelling ends the wait but not the work, so cleanup takes both away and then waits
 * until no dropped work is pending. The last test follows a cancel down to the file reads
 * themselves.
 */
#include "platform/core/CancellableFile.h"
#include "platform/core/OpenCancel.h"
#include "platform/core/PictureFileReader.h"
#include "platform/core/OpenWork.h"
#include "platform/core/YieldPoint.h"

#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <stdexcept>

namespace {

// A waiter without windows: runs the loop, or cancels at once.
class LoopWaiter : public platform::OpenWaiter {
public:
    bool cancelAtOnce = false;
    int waits = 0;
    void Wait(const QString&, platform::OpenCancel& cancel, QEventLoop& loop) override
    {
        ++waits;
        if (cancelAtOnce) {
            // Returns without entering the loop, so the wait ends while the work may still be
            // running.
            cancel.Cancel();
            return;
        }
        // Nothing here quits the loop; that is left to whoever passed it in, once the work is
        // done.
        loop.exec();
    }
};

// Tells on which thread it was freed.
struct Tracer {
    // Atomic and owned by the test, because the destructor may run on the work's thread while the
    // test's thread reads it. It has to outlive the tracer.
    std::atomic<QThread*>* freedOn;
    ~Tracer() { freedOn->store(QThread::currentThread()); }
};

} // namespace

// The work of an open runs on a thread of its own while the window's thread
// waits through the registered waiter.
class TestOpenWork : public QObject {
    Q_OBJECT

    LoopWaiter waiter_;

private slots:
    void cleanup()
    {
        platform::SetOpenWaiter(nullptr);
        platform::SetYieldHandler({});
        // Back to no waits and no cancelling, so that a count of 1 in the next test is its own.
        waiter_ = {};
        QTRY_COMPARE(platform::OpenWorkPending(), 0);
    }

    void cleanupTestCase() { platform::FinishOpenWork(); }

    void theWorkRunsElsewhere_data()
    {
        QTest::addColumn<bool>("withWaiter");
        QTest::newRow("a waiter runs the loop") << true;
        QTest::newRow("no waiter: this thread blocks") << false;
    }

    void theWorkRunsElsewhere()
    {
        QFETCH(bool, withWaiter);
        if (withWaiter)
            platform::SetOpenWaiter(&waiter_);
        QThread* ranOn = nullptr;
        // Starts as the wrong answer, so work that never ran cannot pass the check below.
        bool cancelledInside = true;
        QVERIFY(platform::RunOpenWork(QStringLiteral("a.png"), [&] {
            ranOn = QThread::currentThread();
            cancelledInside = platform::OpenCancelled();
        }));
        QVERIFY(ranOn && ranOn != QThread::currentThread());
        QVERIFY(!cancelledInside);
        QCOMPARE(waiter_.waits, withWaiter ? 1 : 0);
    }

    void theLoopRunsWhileTheWorkGoesOn()
    {
        platform::SetOpenWaiter(&waiter_);
        std::atomic<bool> ticked{false};
        // A timer of 0 fires only when this thread runs an event loop, and the only one here is
        // the waiter's. If the caller merely blocked, the work would spin for good.
        QTimer::singleShot(0, this, [&] { ticked = true; });
        // The work ends only once the waiting thread has run its timer.
        QVERIFY(platform::RunOpenWork(QString(), [&] {
            while (!ticked)
                QThread::yieldCurrentThread();
        }));
    }

    void aCancelledWorkIsDroppedAndFreedWhereItRan()
    {
        waiter_.cancelAtOnce = true;
        platform::SetOpenWaiter(&waiter_);
        std::atomic<QThread*> freedOn{nullptr};
        // The temporary Tracer dies on this line and so already stores this thread in freedOn.
        // Only the shared one, freed on the work's thread, can change that, which the last check
        // looks for.
        auto tracer = std::make_shared<Tracer>(Tracer{&freedOn});
        std::atomic<bool> go{false};
        const bool finished = platform::RunOpenWork(QString(), [tracer, &go] {
            while (!go)
                QThread::yieldCurrentThread();
        });
        // Gives up the test's own reference while the work is still held back, so that the work's
        // copy is the last one and its end frees the tracer.
        tracer.reset();
        QVERIFY(!finished);
        // Only now can the work end, so RunOpenWork returned without waiting for it. go and
        // freedOn are locals the work still uses, hence the wait for none pending.
        go = true;
        QTRY_COMPARE(platform::OpenWorkPending(), 0);
        QVERIFY(freedOn.load() && freedOn.load() != QThread::currentThread());
    }

    void anExceptionReachesTheCaller()
    {
        platform::SetOpenWaiter(&waiter_);
        // Thrown on the work's thread, it comes out of RunOpenWork on this one with its type kept.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 platform::RunOpenWork(QString(), [] { throw std::runtime_error("bad"); }));
    }

    // A loop of the reading thread that yields never runs the window's events.
    void yieldingElsewhereRunsNoEvents()
    {
        int yields = 0;
        platform::SetYieldHandler([&] { ++yields; });
        QVERIFY(platform::RunOpenWork(QString(), [] {
            for (int i = 0; i < 100000; ++i) {
                platform::YieldPoint();
                platform::YieldNow();
            }
        }));
        QCOMPARE(yields, 0);
    }

    // A reader of the window's own process gives up at its next read once
    // its open is cancelled, whatever is left of the picture.
    void aCancelledReadStopsReadingTheFile_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("going on") << false;
        QTest::newRow("cancelled") << true;
    }

    void aCancelledReadStopsReadingTheFile()
    {
        QFETCH(bool, cancelled);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(0xFF336699u);
        QVERIFY(picture.save(path, "PNG"));
        platform::OpenCancel cancel;
        if (cancelled)
            cancel.Cancel();
        // Neither the file nor ReadPictureFile is handed the cancel; they find it through this
        // scope. It is declared after cancel, so it is gone before cancel is destroyed.
        const platform::OpenCancelScope scope(cancel);
        platform::CancellableFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A cancelled open still opens the file; it is the read that gives nothing.
        QCOMPARE(file.read(8).size(), cancelled ? 0 : 8);
        const auto read = platform::ReadPictureFile(path, platform::PictureFileFormat::Png);
        QCOMPARE(read.outcome == platform::ReadOutcome::Decoded, !cancelled);
    }
};

QTEST_MAIN(TestOpenWork)
#include "tst_openwork.moc"
