#include "TListIndicatorThread.h"

#include "TIndicatorsOverLay.h"

#include "platform/core/NilObjectException.h"
#include "platform/core/Ticks.h"
#include "platform/widgets/Application.h"

namespace {

constexpr int kTickMs = 1000 / 60; // the wait polls once a tick

} // namespace

TListIndicatorThread::TListIndicatorThread()
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TListIndicatorThread::runPass);
}

TIndicatorsOverLay& TListIndicatorThread::bubble() const
{
    return platform::Deref(IndicatorOverlay, "quick-help tour without a bubble");
}

void TListIndicatorThread::Run()
{
    if (started_)
        return;
    platform::Deref(Liste, "quick-help tour without steps");
    bubble();
    started_ = true;
    schedule(&TListIndicatorThread::begin, 0);
}

void TListIndicatorThread::Kill()
{
    killed_ = true;
    timer_.stop();
}

void TListIndicatorThread::schedule(Pass pass, int milliseconds)
{
    next_ = pass;
    timer_.start(milliseconds);
}

void TListIndicatorThread::runPass()
{
    if (killed_)
        return;
    try {
        (this->*next_)();
    } catch (...) {
        // A failure ends the tour and leaves the bubble as it is.
        Kill();
        platform::Application::ReportUnhandled(std::current_exception());
    }
}

void TListIndicatorThread::begin()
{
    TIndicatorsOverLay& overlay = bubble();
    if (Liste->LastIndex() < overlay.Index)
        overlay.Index = 0;
    k_ = overlay.Index;
    shown_ = 0;
    showStep();
}

void TListIndicatorThread::showStep()
{
    if (shown_ > Liste->LastIndex()) {
        finish();
        return;
    }
    TIndicatorsOverLay& overlay = bubble();
    // The index names the step on screen, or the one being prepared.
    overlay.Index = k_;
    const THelpIndicator step = Liste->Indicator.at(k_);
    overlay.SetText(step.Texte);
    if (killed_)
        return; // killed while the text was laid out
    if (step.WithArrow)
        overlay.Go(step.PositionDuTexte, step.PositionDeLaCible);
    else
        overlay.Go(step.PositionDuTexte, step.PositionDeLaCible, false);
    if (killed_)
        return;
    t0_ = platform::Ticks();
    waitStep();
}

void TListIndicatorThread::waitStep()
{
    // The duration is read at every pass; the time to compose the bubble is not counted.
    if (platform::Ticks() - t0_ < Liste->Indicator.at(k_).Duree) {
        schedule(&TListIndicatorThread::waitStep, kTickMs);
        return;
    }
    ++shown_;
    k_ = k_ == Liste->LastIndex() ? 0 : k_ + 1;
    schedule(&TListIndicatorThread::showStep, 0);
}

void TListIndicatorThread::finish()
{
    TIndicatorsOverLay& overlay = bubble();
    overlay.Index = 0;
    overlay.Stop();
    Kill();
}
