#pragma once

#include <QPointer>

// The one instance of a window class, created hidden on the first call and
// kept; Existing() never creates it (for shutdown paths).
template <typename Window>
class SingleInstance {
public:
    static Window& Get()
    {
        if (!pointer())
            pointer() = new Window;
        return *pointer();
    }
    static Window* Existing() { return pointer().data(); }

private:
    static QPointer<Window>& pointer()
    {
        static QPointer<Window> window;
        return window;
    }
};
