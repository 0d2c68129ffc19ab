/*
 * Checks that a call made in tight loops hands control to a handler only at intervals, not again
 * from within that handler, and by default lets Qt timers run. The last test covers a tick counter
 * whose source can be swapped. Handler and source are global, so cleanup undoes what a test has
 * set.
 */
#include "platform/core/Ticks.h"
#include "platform/core/YieldPoint.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QTest>

class TestYieldPoint : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void tightLoopYieldsRarely();
    void noYieldInsideAYield();
    void defaultYieldRunsTimers();
    void tickSourceCanBeReplaced();
};

void TestYieldPoint::cleanup()
{
    // Empty functions bring back the defaults. The handlers capture locals of the test by
    // reference, so they must not stay set once it returns.
    platform::SetYieldHandler({});
    platform::SetTickSource({});
}

void TestYieldPoint::tightLoopYieldsRarely()
{
    int yields = 0;
    platform::SetYieldHandler([&] { ++yields; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000000; ++i)
        platform::YieldPoint();
    // At most one yield per 16 ms, plus the first one.
    QVERIFY2(yields <= clock.elapsed() / 16 + 2, qPrintable(QString::number(yields)));
}

void TestYieldPoint::noYieldInsideAYield()
{
    int outer = 0, inner = 0;
    bool inside = false;
    platform::SetYieldHandler([&] {
        // Reached only if a yield happens during a yield; returning at once keeps such a failure
        // from recursing.
        if (inside) {
            ++inner;
            return;
        }
        ++outer;
        inside = true;
        // A long loop run from a yield, well past the interval.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 40)
            platform::YieldPoint();
        inside = false;
    });
    QElapsedTimer clock;
    clock.start();
    // The time limit turns a missing yield into a failed comparison rather than an endless loop.
    while (outer == 0 && clock.elapsed() < 1000)
        platform::YieldPoint();
    QCOMPARE(outer, 1);
    QCOMPARE(inner, 0);
}

void TestYieldPoint::defaultYieldRunsTimers()
{
    bool fired = false;
    QTimer::singleShot(0, this, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    while (!fired && clock.elapsed() < 2000)
        platform::YieldPoint();
    QVERIFY(fired);
}

void TestYieldPoint::tickSourceCanBeReplaced()
{
    platform::SetTickSource([] { return std::int64_t(12345); });
    QCOMPARE(platform::Ticks(), std::int64_t(12345));
    platform::SetTickSource({});
    const std::int64_t before = platform::Ticks();
    QThread::msleep(120);
    const std::int64_t after = platform::Ticks();
    // 60 ticks a second: about 7 in 120 ms.
    QVERIFY2(after - before >= 6 && after - before <= 30, qPrintable(QString::number(after - before)));
}

QTEST_GUILESS_MAIN(TestYieldPoint)
#include "tst_yieldpoint.moc"
