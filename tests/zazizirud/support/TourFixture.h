#pragma once

#include "zazizirud/tour/IndicatorModule.h"
#include "zazizirud/tour/TIndicatorsOverLay.h"
#include "zazizirud/tour/TOverlay.h"

#include "platform/core/Ticks.h"

#include <QWidget>
#include <cstdint>
#include <memory>

// A tour window of 620 x 650 with its own bubble host, and a clock that only
// moves when the test says so.
struct TourFixture {
    TourFixture();
    ~TourFixture();

    // Moves the clock on and lets the player run its passes: until it has
    // read the clock `reads` times (a step ended, the next one shown and its
    // wait begun), or the tour has ended.
    void advance(int ticks);
    void letThePlayerRun(int reads);
    // A tour of free-text steps "<prefix>0", "<prefix>1", ..., each lasting `seconds`.
    void buildTour(const QString& prefix, int steps, int seconds = 1);
    void launch();
    bool bubbleShown() const;

    std::unique_ptr<QWidget> window;
    TIndicatorsOverLay* host = nullptr;
    std::int64_t ticks = 1000;
    int clockReads = 0;
};
