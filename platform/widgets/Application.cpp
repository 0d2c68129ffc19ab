/*
 * Collects the command-line files as raw bytes and guards event delivery against exceptions. One
 * handler, shared by the whole process, receives what notify() catches and what other catch blocks
 * pass to ReportUnhandled.
 */
#include "Application.h"

#include <QDebug>
#include <QFile>

namespace platform {
namespace {

// A local static is built at first use, so a handler can be installed before the Application
// object exists.
Application::ExceptionHandler& exceptionHandler()
{
    static Application::ExceptionHandler handler;
    return handler;
}

} // namespace

QList<CommandLineFile> CommandLineFilesOf(const QByteArrayList& arguments)
{
    QList<CommandLineFile> files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString path = QFile::decodeName(arguments.at(i));
        // The name must survive the way to text and back. With UTF-8, a lone byte FF becomes a
        // replacement character, which encodes to three other bytes, so the file is marked.
        files.append({path, QFile::encodeName(path) == arguments.at(i)});
    }
    return files;
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Qt has removed the options it took from argv by now.
    for (int i = 0; i < argc; ++i)
        arguments_.append(QByteArray(argv[i]));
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
        // The handler's own exception ends here, otherwise it would leave notify() after all.
        qWarning("The unhandled-exception handler raised an exception itself");
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUnhandled(std::current_exception());
        // The event counts as handled, although the receiver may have stopped halfway.
        return true;
    }
}

} // namespace platform
