#include "Application.h"

#include <QDebug>

namespace platform {
namespace {

Application::ExceptionHandler& exceptionHandler()
{
    static Application::ExceptionHandler handler;
    return handler;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

void Application::SetUnhandledExceptionHandler(ExceptionHandler handler)
{
    exceptionHandler() = std::move(handler);
}

void Application::ReportUnhandled(std::exception_ptr error)
{
    const auto& handler = exceptionHandler();
    if (!handler) {
        qWarning("Unhandled exception with no handler installed");
        return;
    }
    try {
        handler(error);
    } catch (...) {
        qWarning("The unhandled-exception handler raised an exception itself");
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandled(std::current_exception());
        return true;
    }
}

} // namespace platform
