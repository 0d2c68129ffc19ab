#pragma once

#include "platform/widgets/Application.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class MainWindowPort;
class QDateTime;
class QMenuBar;

// The application object: start-up, the menu commands, closing and quitting,
// and the pictures handed over from outside. Its state is App() (AppShared),
// which the other layers read and write; this object fills App()'s methods.
class AppObject : public QObject {
    Q_OBJECT
public:
    // Makes the main window on first access, handing it the menu bar.
    using MainWindowFactory = std::function<MainWindowPort*(QMenuBar*)>;

    // The start-up routine: the menu bar, the handlers bound by name, the
    // methods of App(), the language routines of the shell's windows.
    explicit AppObject(MainWindowFactory factory);
    ~AppObject() override;

    // Brings the program into its working state; runs once, inside the loop.
    void Event_Open();
    // The quit request (the quit command, Ctrl+Q, or the system); true cancels.
    bool Event_CancelClose();
    // An exception that nothing handled: a message, and the program goes on.
    bool Event_UnhandledException(std::exception_ptr error);
    // A file the system asks the program to open; a missing one is ignored.
    // Before Event_Open has run, the file waits for it.
    void Event_OpenDocument(const QString& path);
    // The files named on the command line, handed over as documents once the
    // main window is drawn: the window shows before a large picture decodes.
    // A name the system cannot represent is said to be not found.
    void OpenOnceDrawn(const QList<platform::CommandLineFile>& files);

    bool DoClose();
    bool ICanClose();
    void ReadThisFile(const QString& path);
    void ReadPreferences();
    bool WritePreferences();

    // The current date and time in the system's formats: "LONG" (in any letter
    // case) the long date and the long time, "SHORT" the short date and the
    // long time, each pair joined by a blank; any other kind gives "".
    static QString GetDateTimeStr(const QString& kind);
    static QString GetDateTimeStr(const QString& kind, const QDateTime& moment);

    // Runs the handler bound to the item's name; false when there is none.
    bool RunMenuHandler(const QString& itemName);

    MainWindowPort* MainWindow() const { return mainWindow_.get(); }

    // Asks the framework to quit; tests replace it.
    std::function<void()> RequestQuit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddMenuHandlers();
    void RegisterLanguageRoutines();
    void CentreMainWindow();
    void RecordMainWindowGeometry();
    void SetUpPreferencesLocation();
    void WarnAboutReducedCanvas();
    // Asks the unsaved-changes question; true when the work may be dropped.
    bool MayDropTheWork();
    void OpenFromOutside(const QString& absolutePath);
    void OpenDocument(const platform::CommandLineFile& file);

    MainWindowFactory factory_;
    std::unique_ptr<MainWindowPort> mainWindow_;
    QHash<QString, std::function<bool()>> handlers_;
    bool opened_ = false;
    QList<platform::CommandLineFile> waitingDocuments_;
    enum class Closing { No, Asking, Quitting };
    Closing closing_ = Closing::No;
};
