#pragma once

#include "zazizirud/core/TourData.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>

class TIndicatorsOverLay;

// Plays one tour on the bubble, step after step, each for its duration, on the
// GUI thread: a timer drives it, and every pass first checks whether it was
// killed, so a killed tour makes no further call on the bubble.
// A tour starts at the bubble's step index when it has that step, else at 0,
// and goes round once; at its end the index is 0 and the bubble hidden.
class TListIndicatorThread : public QObject {
    Q_OBJECT
public:
    static constexpr int Running = 0;
    static constexpr int NotRunning = 4;

    TListIndicatorThread();

    std::shared_ptr<THelpIndicatorLIst> Liste;
    QPointer<TIndicatorsOverLay> IndicatorOverlay;

    // Starts the tour; it plays from the event loop. A thread runs once only.
    // Raises NilObjectException without a list or a bubble, before any step.
    void Run();
    // Stops at once, wherever the tour is.
    void Kill();
    // 0 while the tour plays, its waits included.
    int State() const { return started_ && !killed_ ? Running : NotRunning; }

private:
    using Pass = void (TListIndicatorThread::*)();
    void schedule(Pass pass, int milliseconds);
    void runPass();
    void begin();
    void showStep();
    void waitStep();
    void finish();
    TIndicatorsOverLay& bubble() const;

    QTimer timer_;
    Pass next_ = nullptr;
    bool started_ = false;
    bool killed_ = false;
    int k_ = 0;            // the step being shown
    int shown_ = 0;        // steps shown so far
    std::int64_t t0_ = 0;  // when the step went on screen
};
