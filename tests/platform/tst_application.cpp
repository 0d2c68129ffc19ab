// An exception thrown from an event handler reaches the application's handler
// and the program goes on.
#include "platform/core/NilObjectException.h"
#include "platform/widgets/Application.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Throws from inside event(), so the exception starts in the middle of Qt's event delivery. Every
// other event type keeps QObject's own handling.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw platform::NilObjectException("picture is nil");
        return QObject::event(e);
    }
};

// Shared by both sides of the child run: RunWithArguments puts it first among the arguments, and
// main looks for it at argv[1].
const char* const kPrintFlag = "--print-command-line-files";

// The child: one line for each file named on its command line, "text" or
// "not text" and the name as the program would show it.
int PrintCommandLineFiles(int argc, char** argv)
{
    // main has shifted argv by one, so the flag sits where the program name belongs and Qt passes
    // over it.
    platform::Application application(argc, argv);
    for (const platform::CommandLineFile& file : application.CommandLineFiles())
        std::printf("%s %s\n", file.representable ? "text" : "not text", file.path.toUtf8().constData());
    return 0;
}

// Runs this test program with exactly these argument bytes; its output.
QByteArray RunWithArguments(const QByteArrayList& arguments)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    // applicationFilePath() needs the application object that main has built, and encodeName turns
    // the path into the bytes that execv takes.
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        // The arguments go to execv as raw bytes and never pass through a QString, so a name that
        // is not valid UTF-8 reaches the child unchanged.
        std::vector<char*> argv{const_cast<char*>(self.constData()), const_cast<char*>(kPrintFlag)};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        ::execv(self.constData(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    QByteArray output;
    char buffer[512];
    // The loop ends when read returns 0, which needs every write end closed; that is why the
    // parent closes its own copy first. Waiting for the child comes after the reading, since a
    // child blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return output;
}

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    // The handler is static and the tests' lambdas capture locals by reference, so it must not
    // outlive the test that set it.
    void cleanup() { platform::Application::SetUnhandledExceptionHandler({}); }
    void handlerGetsTheExceptionAndTheLoopGoesOn();
    void failingHandlerDoesNotStopTheProgram();
    void commandLineFilesMarkNamesThatAreNotText();
};

void TestApplication::handlerGetsTheExceptionAndTheLoopGoesOn()
{
    QStringList reported;
    platform::Application::SetUnhandledExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const platform::NilObjectException& e) {
            reported << QString::fromUtf8(e.what());
        }
    });
    Thrower thrower;
    // A posted event belongs to Qt, hence the new; it is delivered once QTRY_VERIFY spins the
    // loop.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // This type does not match the handler's catch, so it leaves the handler again and adds
    // nothing to reported.
    QTimer::singleShot(0, [] { throw std::runtime_error("from a timer"); });
    bool later = false;
    QTimer::singleShot(10, [&] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(reported, QStringList{"picture is nil"});
}

void TestApplication::failingHandlerDoesNotStopTheProgram()
{
    int calls = 0;
    platform::Application::SetUnhandledExceptionHandler([&](std::exception_ptr) {
        ++calls;
        throw std::logic_error("the handler fails too");
    });
    QTest::ignoreMessage(QtWarningMsg, "The unhandled-exception handler raised an exception itself");
    Thrower thrower;
    // sendEvent does not take ownership, so this event can live on the stack.
    QEvent event(QEvent::User);
    // event() threw and returned nothing, yet the caller must see true.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &event), true);
    QCOMPARE(calls, 1);
}

// The files named on the command line, after the options that Qt takes; a
// name of bytes that are not UTF-8 is marked, shown with replacement marks.
void TestApplication::commandLineFilesMarkNamesThatAreNotText()
{
    // The bytes c3 a9 are a valid é, while ff and fe can never occur in UTF-8 and give one
    // replacement mark each. The last name holds a real U+FFFD, encoded as ef bf bd, so it counts
    // as text: finding that character in the decoded name does not prove bad bytes.
    const QByteArray output = RunWithArguments({"-platform", "offscreen", "/pics/caf\xc3\xa9.png",
                                                "/pics/bad\xff\xfe.png", "photo.png", "/pics/\xef\xbf\xbd.png"});
    QCOMPARE(QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts),
             QStringList({QStringLiteral("text /pics/café.png"),
                          QStringLiteral("not text /pics/bad\uFFFD\uFFFD.png"),
                          QStringLiteral("text photo.png"), QStringLiteral("text /pics/\uFFFD.png")}));
}

int main(int argc, char** argv)
{
    // This must come before the Application below, because the child builds its own from the
    // shifted arguments.
    if (argc >= 2 && qstrcmp(argv[1], kPrintFlag) == 0)
        return PrintCommandLineFiles(argc - 1, argv + 1);
    platform::Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
