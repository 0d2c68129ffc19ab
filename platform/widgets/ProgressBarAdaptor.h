#pragma once

#include "platform/core/ProgressDisplay.h"

#include <QElapsedTimer>
#include <QProgressBar>

namespace platform {

// The framework's progress bar: it keeps every value it is given (above the
// maximum too), shows min(value, maximum), and repaints at most every 16 ms
// on refresh, and always when it is shown or hidden.
class ProgressBarAdaptor : public QProgressBar, public ProgressDisplay {
    Q_OBJECT
public:
    explicit ProgressBarAdaptor(QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    // The bar's own visibility, as the engine set it, even while its window is
    // not on screen yet (QWidget::isVisible would say false there).
    bool isVisible() const override
    {
        return parentWidget() ? isVisibleTo(parentWidget()) : QProgressBar::isVisible();
    }
    void setMaximum(int maximum) override;
    int maximum() const override { return maximum_; }
    void setValue(int value) override;
    int value() const override { return value_; }
    void refresh() override;

    int repaintCount() const { return repaints_; }

private:
    void applyToBar();

    int maximum_ = 100;
    int value_ = 0;
    int repaints_ = 0;
    QElapsedTimer sinceRepaint_;
};

} // namespace platform
