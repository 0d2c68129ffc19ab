#pragma once

#include <QApplication>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <exception>
#include <functional>

namespace platform {

// A file named on the command line, as a desktop file's %F passes them. A
// name that the system's encoding cannot turn into text (bytes that are not
// UTF-8) can name no file that the program opens: it comes as well as it can
// be shown, marked.
struct CommandLineFile {
    QString path;
    bool representable = true;
};

// The files named by the arguments that follow the program's own name.
QList<CommandLineFile> CommandLineFilesOf(const QByteArrayList& arguments);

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

    // The files named on the command line, once Qt has taken its own options.
    QList<CommandLineFile> CommandLineFiles() const { return CommandLineFilesOf(arguments_); }

private:
    QByteArrayList arguments_;
};

} // namespace platform
