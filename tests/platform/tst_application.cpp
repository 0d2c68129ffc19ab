// An exception thrown from an event handler reaches the application's handler
// and the program goes on.
#include "platform/core/NilObjectException.h"
#include "platform/widgets/Application.h"

#include <QTest>
#include <QTimer>

namespace {

class Thrower : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw platform::NilObjectException("picture is nil");
        return QObject::event(e);
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { platform::Application::SetUnhandledExceptionHandler({}); }
    void handlerGetsTheExceptionAndTheLoopGoesOn();
    void failingHandlerDoesNotStopTheProgram();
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
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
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
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &event), true);
    QCOMPARE(calls, 1);
}

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
