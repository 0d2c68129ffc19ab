#pragma once

#include <QPointer>

namespace platform {

// The framework's window with one implicit instance: Instance() creates it,
// hidden, on first use and gives the same window afterwards; Existing() never
// creates it (for shutdown paths), and gives null once the window is gone.
template <class Window>
class SingleInstance {
public:
    static Window& Instance()
    {
        return Instance([] { return new Window; });
    }
    // The same, with the window made by make() on first use: for a window
    // built with arguments, or one whose constructor only it may call.
    template <class Make>
    static Window& Instance(Make make)
    {
        QPointer<Window>& window = slot();
        if (!window)
            window = make();
        return *window;
    }
    static Window* Existing() { return slot().data(); }

private:
    static QPointer<Window>& slot()
    {
        static QPointer<Window> window;
        return window;
    }
};

} // namespace platform
