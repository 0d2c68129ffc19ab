#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace platform {

// The application class of the program. No exception ever crosses a Qt event
// handler: notify() catches it and hands it to the unhandled-exception handler,
// and the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    static void SetUnhandledExceptionHandler(ExceptionHandler handler);
    // Runs the handler for the exception in flight; for catch blocks outside notify().
    static void ReportUnhandled(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform
