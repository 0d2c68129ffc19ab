#include "platform/widgets/WhenDrawn.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

// What waits for the window to be drawn runs once it is, and also when the
// screen never shows the window.
class TestWhenDrawn : public QObject {
    Q_OBJECT

private slots:
    void runsOnceTheWindowIsDrawn()
    {
        QWidget window;
        window.resize(200, 100);
        window.winId();
        int runs = 0;
        bool exposedWhenRun = false;
        platform::WhenDrawn(&window, [&] {
            ++runs;
            exposedWhenRun = window.windowHandle()->isExposed();
        });
        window.show();
        QTRY_COMPARE(runs, 1);
        QVERIFY(exposedWhenRun);
        QTest::qWait(1200); // past the longest wait: it runs once only
        QCOMPARE(runs, 1);
    }

    void runsWhenTheScreenNeverShowsTheWindow()
    {
        QWidget window;
        window.winId(); // made, never shown: never exposed
        int runs = 0;
        platform::WhenDrawn(&window, [&] { ++runs; });
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10000);
        QVERIFY(!window.windowHandle()->isExposed());
    }
};

QTEST_MAIN(TestWhenDrawn)
#include "tst_whendrawn.moc"
