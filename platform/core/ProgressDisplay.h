#pragma once

namespace platform {

// The progress bar of long pixel loops, as the engine sees it. A maximum of 0
// makes the bar indeterminate; a value a little above the maximum is accepted.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual int maximum() const = 0;
    virtual void setValue(int value) = 0;
    virtual int value() const = 0;
    // The framework's immediate redraw request; cheap enough to call per value.
    virtual void refresh() = 0;
};

} // namespace platform
