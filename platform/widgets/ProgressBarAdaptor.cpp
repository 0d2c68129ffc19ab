/*
 * Keeps the caller's value and maximum apart from the numbers handed to QProgressBar, and paints
 * at once rather than waiting for the event loop.
 */
#include "ProgressBarAdaptor.h"

namespace platform {
namespace {
constexpr qint64 kRepaintIntervalMs = 16;
} // namespace

ProgressBarAdaptor::ProgressBarAdaptor(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    QProgressBar::setRange(0, maximum_);
}

void ProgressBarAdaptor::applyToBar()
{
    if (maximum_ <= 0) {
        QProgressBar::setRange(0, 0); // indeterminate
        return;
    }
    // The range goes first because QProgressBar ignores a value outside it. With value 120 and
    // maximum 100 the bar shows 100; raising the maximum to 150 then shows 120.
    QProgressBar::setRange(0, maximum_);
    QProgressBar::setValue(qBound(0, value_, maximum_));
}

void ProgressBarAdaptor::setVisible(bool visible)
{
    QProgressBar::setVisible(visible);
    if (visible)
        applyToBar();
    repaint();
    ++repaints_;
    sinceRepaint_.start();
}

void ProgressBarAdaptor::setMaximum(int maximum)
{
    maximum_ = maximum;
    applyToBar();
}

void ProgressBarAdaptor::setValue(int value)
{
    value_ = value;
    applyToBar();
}

void ProgressBarAdaptor::refresh()
{
    // The timer is invalid until a first repaint has started it, so the first refresh is never
    // skipped.
    if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < kRepaintIntervalMs)
        return;
    repaint();
    ++repaints_;
    sinceRepaint_.start();
}

} // namespace platform
