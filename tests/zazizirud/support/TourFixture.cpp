/*
 * Gives the tour tests a window, a bubble host and a tick counter in place of the clock, so that a
 * test decides when a step's time is up. Clock readings are counted, and waiting for the player
 * means waiting for that count. The tour state in IndicatorModule is shared, so it is cleared on
 * both sides of a test.
 */
#include "support/TourFixture.h"

#include <QTest>

TourFixture::TourFixture()
    : window(std::make_unique<QWidget>())
{
    window->setFixedSize(620, 650);
    window->move(40, 30);
    host = new TIndicatorsOverLay(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    platform::SetTickSource([this] {
        ++clockReads;
        return ticks;
    });
    IndicatorModule::SetBubbleHost(host);
    IndicatorModule::HelpIndicatorList.reset();
    IndicatorModule::ListIndicatorThread.reset();
}

TourFixture::~TourFixture()
{
    IndicatorModule::StopIndicator();
    IndicatorModule::ListIndicatorThread.reset();
    IndicatorModule::SetBubbleHost(nullptr);
    // The tick source captures this, so it must go before the fixture does, but after the player
    // that reads it.
    platform::SetTickSource({});
}

void TourFixture::advance(int step)
{
    ticks += step;
    letThePlayerRun(3);
}

void TourFixture::letThePlayerRun(int reads)
{
    const int until = clockReads + reads;
    const auto& player = IndicatorModule::ListIndicatorThread;
    // A player that has ended reads no more ticks, so its end stops the wait too.
    QTRY_VERIFY(clockReads >= until || !player || player->State() != TListIndicatorThread::Running);
}

void TourFixture::buildTour(const QString& prefix, int steps, int seconds)
{
    IndicatorModule::SetIndicatorsParameters(window.get());
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    for (int i = 0; i < steps; ++i)
        IndicatorModule::SetUpZazizIrud(prefix + QString::number(i), seconds);
    IndicatorModule::PrepareForRun(host);
}

void TourFixture::launch()
{
    IndicatorModule::HelpIndicatorList->Launch();
    letThePlayerRun(2);
}

bool TourFixture::bubbleShown() const
{
    return host->overlay() && host->overlay()->isVisible();
}
