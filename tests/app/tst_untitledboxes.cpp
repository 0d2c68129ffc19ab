#include "appstate/InterfacePictures.h"
#include "app/shell/HelpCommand.h"
#include "app/shell/SaveChangesQuestion.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "shared/ModalDriver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

// The message boxes that show their text alone show no title on screen: the
// names that the window system shows for them are read back from a virtual
// X server that the test starts for itself.
namespace {

// An X server of our own, started before the application object so that the
// program's windows go to it; it picks a free display number itself.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            problem_ = QStringLiteral("Xvfb is not installed (tools/install-deps.sh installs it)");
            return;
        }
        server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
        QByteArray number;
        if (server_.waitForStarted(10000))
            while (!number.contains('\n') && server_.waitForReadyRead(10000))
                number += server_.readAllStandardOutput();
        number = number.trimmed();
        if (number.isEmpty()) {
            problem_ = QStringLiteral("Xvfb did not start: ") + server_.readAllStandardError();
            return;
        }
        qputenv("DISPLAY", ':' + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~VirtualDisplay()
    {
        server_.terminate();
        server_.waitForFinished(10000);
    }

    // Empty once the server runs; otherwise why it does not.
    QString problem_;

private:
    QProcess server_;
};

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's property of that name as the server holds it.
QString WindowProperty(QWidget* window, const char* name)
{
    xcb_connection_t* connection = Connection();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    if (!atom)
        return QStringLiteral("(no atom)");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window->winId()), atom->atom,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr);
    free(atom);
    QString value = QStringLiteral("(missing)");
    if (reply && reply->type != XCB_ATOM_NONE)
        value = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

struct ShownNames {
    QString title;  // the window's own title
    QString net;    // _NET_WM_NAME, what window managers show
    QString plain;  // WM_NAME
};

ShownNames NamesOf(QWidget* window)
{
    return {window->windowTitle(), WindowProperty(window, "_NET_WM_NAME"),
            WindowProperty(window, "WM_NAME")};
}

// Reads the names of the next modal box once it is on screen, then runs then.
std::unique_ptr<ModalDriver> ReadNamesWhenShown(ShownNames* names, std::function<void(QWidget*)> then)
{
    return WhenModalAppears([names, then = std::move(then)](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        *names = NamesOf(box);
        then(box);
    });
}

void Dismiss(QWidget* box)
{
    box->close();
}

} // namespace

class UntitledBoxesTest : public QObject {
    Q_OBJECT

    const VirtualDisplay& display_;
    QTemporaryDir noGuides_;

public:
    explicit UntitledBoxesTest(const VirtualDisplay& display) : display_(display) {}

private slots:
    void initTestCase()
    {
        if (!display_.problem_.isEmpty())
            QSKIP(qPrintable(display_.problem_));
        QVERIFY(Connection());
        platform::MessageBoxDialog::Install();
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
    }
    void cleanupTestCase() { platform::SetMessageBoxHandler(nullptr); }

    void messageBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("title");

        QTest::newRow("file not found") << QStringLiteral("File not found (photo.png).") << 0 << QString();
        QTest::newRow("near-fatal error") << RiravBasic::StrVeryBadError << 0 << QString();
        QTest::newRow("yes/no question") << QStringLiteral("Erase ?") << 52 << QString();
        QTest::newRow("titled warning") << QStringLiteral("MacPrefsTamblorin.txt: File in use") << 48
                                        << QStringLiteral("Warning !");
    }
    void messageBoxes()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QString, title);
        ShownNames names;
        const auto answer = ReadNamesWhenShown(&names, Dismiss);
        platform::MsgBox(text, flags, title);
        QCOMPARE(names.title, title);
        QCOMPARE(names.net, title);
        QCOMPARE(names.plain, title);
    }

    // The help command's message, as the command shows it when the guide is missing.
    void helpMessage()
    {
        SetInterfacePicturesFolderForTests(noGuides_.path());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "ignoreUrl");
        ShownNames names;
        QString text;
        const auto answer = ReadNamesWhenShown(&names, [&text](QWidget* box) {
            text = static_cast<QMessageBox*>(box)->text();
            box->close();
        });
        HelpCommand::DoHelp();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        SetInterfacePicturesFolderForTests(QString());
        QVERIFY(text.startsWith(QStringLiteral("Unable to find file MacHelpTamblorinEnglish.pdf.")));
        QCOMPARE(names.net, QString());
        QCOMPARE(names.plain, QString());
    }

    void saveChangesQuestion()
    {
        ShownNames names;
        const auto answer = ReadNamesWhenShown(&names, Dismiss);
        QCOMPARE(AskToSaveChanges(), SaveChangesAnswer::Cancel);
        QCOMPARE(names.title, QString());
        QCOMPARE(names.net, QString());
        QCOMPARE(names.plain, QString());
    }

    // A title given and taken away while the box is up: the name follows.
    void titleChangedWhileShown()
    {
        ShownNames given, removed;
        const auto answer = ReadNamesWhenShown(&given, [&removed](QWidget* box) {
            box->setWindowTitle(QString());
            QCoreApplication::processEvents();
            removed = NamesOf(box);
            box->close();
        });
        platform::MsgBox(QStringLiteral("text"), 0, QStringLiteral("Warning !"));
        QCOMPARE(given.net, QStringLiteral("Warning !"));
        QCOMPARE(removed.net, QString());
        QCOMPARE(removed.plain, QString());
    }

public slots:
    void ignoreUrl(const QUrl&) {}
};

int main(int argc, char** argv)
{
    // Before the application object, which connects to the display.
    VirtualDisplay display;
    QApplication app(argc, argv);
    UntitledBoxesTest test(display);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_untitledboxes.moc"
