/*
 * Drives a real pair of arrows with mouse events and counts how often its Up and Down hooks run.
 * Each test gets a new, exposed widget from init, with both counters at zero, and cleanup deletes
 * it. The repeat tests shorten the timing first, then either wait for a count to grow or let time
 * pass and check that it stays.
 */
#include "platform/widgets/UpDownArrows.h"

#include <QTest>

using platform::UpDownArrows;

class TestUpDownArrows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickOnAHalfRaisesItsEventOnce_data();
    void clickOnAHalfRaisesItsEventOnce();
    void holdingRepeatsUntilRelease();
    void movingOffTheHalfPausesTheRepeat();
    void disabledArrowsRaiseNothing();
    void disablingFromTheHandlerStopsTheRepeat();

private:
    UpDownArrows* arrows_ = nullptr;
    int ups_ = 0;
    int downs_ = 0;
};

void TestUpDownArrows::init()
{
    ups_ = downs_ = 0;
    arrows_ = new UpDownArrows;
    // At a height of 23 the halves meet between rows 10 and 11, the two rows that the click test
    // probes.
    arrows_->setGeometry(0, 0, 13, 23);
    arrows_->Up = [this](UpDownArrows&) { ++ups_; };
    arrows_->Down = [this](UpDownArrows&) { ++downs_; };
    arrows_->show();
    QVERIFY(QTest::qWaitForWindowExposed(arrows_));
}

void TestUpDownArrows::cleanup()
{
    delete arrows_;
    arrows_ = nullptr;
}

void TestUpDownArrows::clickOnAHalfRaisesItsEventOnce_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");
    QTest::newRow("upper") << QPoint(6, 3) << 1 << 0;
    QTest::newRow("last upper row") << QPoint(6, 10) << 1 << 0;
    QTest::newRow("first lower row") << QPoint(6, 11) << 0 << 1;
    QTest::newRow("lower") << QPoint(6, 20) << 0 << 1;
}

void TestUpDownArrows::clickOnAHalfRaisesItsEventOnce()
{
    QFETCH(QPoint, point);
    QFETCH(int, ups);
    QFETCH(int, downs);
    QTest::mouseClick(arrows_, Qt::LeftButton, {}, point);
    QCOMPARE(ups_, ups);
    QCOMPARE(downs_, downs);
    QCOMPARE(arrows_->focusPolicy(), Qt::NoFocus);
}

void TestUpDownArrows::holdingRepeatsUntilRelease()
{
    arrows_->setRepeatTiming(30, 10);
    QTest::mousePress(arrows_, Qt::LeftButton, {}, QPoint(6, 18));
    QCOMPARE(downs_, 1); // at once, at the press
    QTRY_VERIFY(downs_ >= 4);
    QTest::mouseRelease(arrows_, Qt::LeftButton, {}, QPoint(6, 18));
    // The number of repeats depends on timing, so the count so far is kept and only growth after
    // the release would be wrong. The wait is longer than both repeat times.
    const int atRelease = downs_;
    QTest::qWait(60);
    QCOMPARE(downs_, atRelease);
    QCOMPARE(ups_, 0);
}

void TestUpDownArrows::movingOffTheHalfPausesTheRepeat()
{
    arrows_->setRepeatTiming(20, 10);
    QTest::mousePress(arrows_, Qt::LeftButton, {}, QPoint(6, 3));
    QTest::mouseMove(arrows_, QPoint(6, 18)); // onto the other half
    // The count is taken after the move, since a repeat may still have run before it.
    const int off = ups_;
    QTest::qWait(80);
    QCOMPARE(ups_, off);
    QCOMPARE(downs_, 0);
    QTest::mouseMove(arrows_, QPoint(6, 4));
    QTRY_VERIFY(ups_ > off);
    QTest::mouseRelease(arrows_, Qt::LeftButton, {}, QPoint(6, 4));
}

void TestUpDownArrows::disabledArrowsRaiseNothing()
{
    arrows_->setEnabled(false);
    QTest::mouseClick(arrows_, Qt::LeftButton, {}, QPoint(6, 3));
    QTest::mouseClick(arrows_, Qt::LeftButton, {}, QPoint(6, 18));
    QCOMPARE(ups_ + downs_, 0);
}

void TestUpDownArrows::disablingFromTheHandlerStopsTheRepeat()
{
    arrows_->setRepeatTiming(20, 10);
    arrows_->Up = [this](UpDownArrows& a) {
        // This hook replaces the one from init and disables the arrows at the second call, which
        // comes from the repeat and not from the press. The wait afterwards would reveal a third.
        if (++ups_ == 2)
            a.setEnabled(false); // a limit reached
    };
    QTest::mousePress(arrows_, Qt::LeftButton, {}, QPoint(6, 3));
    QTRY_COMPARE(ups_, 2);
    QTest::qWait(60);
    QCOMPARE(ups_, 2);
}

QTEST_MAIN(TestUpDownArrows)
#include "tst_updownarrows.moc"
