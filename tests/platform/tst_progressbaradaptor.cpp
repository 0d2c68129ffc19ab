/*
 * Checks a progress bar that keeps its own value, maximum and visibility apart from what the
 * underlying QProgressBar holds. Unqualified calls read the adaptor's side, calls qualified with
 * QProgressBar read what is displayed, and the tests compare the two. Repaints are judged by
 * differences in a running count, so the order of calls matters there.
 */
#include "platform/widgets/ProgressBarAdaptor.h"

#include <QElapsedTimer>
#include <QTest>

using platform::ProgressBarAdaptor;

class TestProgressBarAdaptor : public QObject {
    Q_OBJECT
private slots:
    void valueAboveMaximumIsKeptButShownClamped();
    void maximumZeroIsIndeterminate();
    void refreshRepaintsThrottledShowAlways();
    void visibilityIsTheBarsOwn();
};

void TestProgressBarAdaptor::valueAboveMaximumIsKeptButShownClamped()
{
    ProgressBarAdaptor bar;
    bar.setMaximum(100);
    bar.setValue(150);
    QCOMPARE(bar.value(), 150);
    QCOMPARE(bar.QProgressBar::value(), 100);
    QCOMPARE(bar.QProgressBar::maximum(), 100);
    // A larger maximum shows the kept value.
    bar.setMaximum(200);
    QCOMPARE(bar.QProgressBar::value(), 150);
    bar.setValue(40);
    QCOMPARE(bar.QProgressBar::value(), 40);
}

void TestProgressBarAdaptor::maximumZeroIsIndeterminate()
{
    ProgressBarAdaptor bar;
    bar.setMaximum(0);
    // With a range of 0 to 0 Qt shows a busy indicator; the 7 must survive it to reappear under
    // the maximum of 10.
    bar.setValue(7);
    QCOMPARE(bar.value(), 7);
    QCOMPARE(bar.maximum(), 0);
    QCOMPARE(bar.QProgressBar::minimum(), 0);
    QCOMPARE(bar.QProgressBar::maximum(), 0);
    bar.setMaximum(10);
    QCOMPARE(bar.QProgressBar::value(), 7);
}

void TestProgressBarAdaptor::refreshRepaintsThrottledShowAlways()
{
    QWidget window;
    ProgressBarAdaptor bar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bar.setVisible(true);
    const int afterShow = bar.repaintCount();
    QVERIFY(afterShow >= 1);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10000; ++i) {
        bar.setValue(i % 100);
        bar.refresh();
    }
    const int refreshes = bar.repaintCount() - afterShow;
    // At most one repaint per 16 ms, plus one for the first: a loop of 40 ms allows 40 / 16 + 1 =
    // 3.
    QVERIFY2(refreshes <= clock.elapsed() / 16 + 1, qPrintable(QString::number(refreshes)));
    // After a quiet moment the next refresh repaints at once.
    QTest::qWait(20);
    const int before = bar.repaintCount();
    bar.refresh();
    QCOMPARE(bar.repaintCount(), before + 1);
    // Hiding and showing always repaint, however soon.
    bar.setVisible(false);
    bar.setVisible(true);
    // One repaint from the refresh above, one from hiding, one from showing.
    QCOMPARE(bar.repaintCount(), before + 3);
}

void TestProgressBarAdaptor::visibilityIsTheBarsOwn()
{
    // The engine shows the bar and reads it back before the window is on screen.
    QWidget window;
    ProgressBarAdaptor bar(&window);
    bar.setVisible(true);
    // QWidget's own isVisible() would be false here, as the parent window is never shown.
    QVERIFY(bar.isVisible());
    bar.setVisible(false);
    QVERIFY(!bar.isVisible());
}

QTEST_MAIN(TestProgressBarAdaptor)
#include "tst_progressbaradaptor.moc"
