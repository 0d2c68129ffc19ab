/*
 * Runs the life of the program: start-up, menu commands, opening pictures from outside, and
 * quitting. The constructor fills the hooks of the shared state and binds the menu items;
 * Event_Open then makes the window, loads the preferences and releases the documents that arrived
 * too early. Pictures from the system, the command line or the recent list meet in
 * OpenFromOutside, after the unsaved-changes question. Quitting goes through DoClose, which asks
 * the same question and guards itself against being entered twice.
 */
#include "AppObject.h"

#include "appstate/AppShared.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/AppVersion.h"
#include "app/shell/AskForGenericName.h"
#include "app/shell/FileErrorMessage.h"
#include "app/shell/HelpCommand.h"
#include "app/shell/HiddenWindows.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/MainWindowPort.h"
#include "app/shell/NetworkInfo.h"
#include "app/shell/PageSetup.h"
#include "app/shell/Preferences.h"
#include "app/shell/PrefsDlg.h"
#include "app/shell/SaveChangesQuestion.h"
#include "app/shell/ScreenArea.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/core/UserFolders.h"
#include "platform/widgets/Application.h"
#include "recents/OpenRecentModule_200.h"
#include "recents/WRecents.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocale>
#include <QStandardPaths>

namespace {

// Hooks may be unset, and calling an empty std::function throws, so optional ones go through here.
void call(const std::function<void()>& routine)
{
    if (routine)
        routine();
}

// "File not found (photo.png).", for a file that the program was asked to
// open but cannot find.
void ShowFileNotFound(const QString& path)
{
    platform::MsgBox(RiravBasic::StrFileNotFound + QStringLiteral(" (") + QFileInfo(path).fileName()
                     + QStringLiteral(")."));
}

QString warningTitle()
{
    return RiravBasic::Warning + QStringLiteral(" !");
}

} // namespace

AppObject::AppObject(MainWindowFactory factory)
    : factory_(std::move(factory))
{
    RequestQuit = [] { QCoreApplication::quit(); };
    // The menu bar must exist before AddMenuHandlers looks up its items.
    MainMenuBar::Instance();
    AddMenuHandlers();

    AppShared& app = App();
    app.ICanClose = [this] { return ICanClose(); };
    app.WritePreferences = [this] { return WritePreferences(); };
    app.DoClose = [this] { return DoClose(); };
    app.ReadThisFile = [this](const QString& path) { ReadThisFile(path); };
    app.AfficheFileError = FileError::AfficheFileError;
    // Both functions are run later by the module. The main window is made only in Event_Open, so
    // it is looked up at the call, not here.
    OpenRecentModule_200::Install({[](QStringView name) { return FindMenuItem(name); },
                                   [this] {
                                       return platform::Deref(mainWindow_.get(), "no main window")
                                           .ContentGeometry();
                                   }});
    app.Recents.AddRecent = [](const QString& path) { OpenRecentModule_200::AddRecent(path); };
    app.Recents.ShowWRecents = [] { ShowRecentsWindow(); };
    app.DoPrefs = [] { PrefsDlg::DoPrefs(); };
    app.PreparePrefsDlg = [] { PrefsDlg::Prepare(App().PaperScaling); };
    app.DoHelp = [] { HelpCommand::DoHelp(); };
    app.ShowAboutDlg = [] { AboutDlg::Instance().ShowModal(); };
    app.DefaultPrinter = [] { PageSetup::DefaultPrinter(App()); };
    app.PrinterSetUp = [] { PageSetup::PrinterSetUp(App()); };
    app.GetNetworkInterface = [] { NetworkInfo::GetNetworkInterface(App()); };

    platform::Application::SetUnhandledExceptionHandler(
        [this](std::exception_ptr error) { Event_UnhandledException(error); });
    // File-open events are sent to the application object, so the filter sits there; see
    // eventFilter.
    if (QCoreApplication* core = QCoreApplication::instance())
        core->installEventFilter(this);
    RegisterLanguageRoutines();
}

// The shared state outlives this object, and several hooks capture this, so they are emptied here.
// The main window is a member and is destroyed after this body, when the hooks are already gone.
AppObject::~AppObject()
{
    AppShared& app = App();
    app.ICanClose = nullptr;
    app.WritePreferences = nullptr;
    app.DoClose = nullptr;
    app.ReadThisFile = nullptr;
    app.AfficheFileError = nullptr;
    app.Recents = {};
    OpenRecentModule_200::Uninstall();
    app.DoPrefs = nullptr;
    app.PreparePrefsDlg = nullptr;
    app.DoHelp = nullptr;
    app.ShowAboutDlg = nullptr;
    app.DefaultPrinter = nullptr;
    app.PrinterSetUp = nullptr;
    app.GetNetworkInterface = nullptr;
    PrefsDlg::UnregisterLanguageRoutines();
    AboutDlg::UnregisterLanguageRoutines();
    platform::Application::SetUnhandledExceptionHandler(nullptr);
    RiravBasic::SetShellWindowRoutine(RiravBasic::ShellWindowRoutine::MenuBar, nullptr);
}

// Fills the table of handlers by item name, then connects each item to its entry. A handler's
// result tells the caller of RunMenuHandler whether the command counts as handled.
void AppObject::AddMenuHandlers()
{
    AppShared& app = App();
    const auto recentSlot = [this](int slot) {
        return [this, slot] {
            OpenRecentModule_200::DoMenuRecents(slot);
            return true;
        };
    };
    // Holds a reference to the hook, not a copy: the constructor fills these hooks after this
    // method has run, and a copy would stay empty. The result is false even though the routine
    // ran.
    const auto notHandled = [](const std::function<void()>& routine) {
        return [&routine] {
            call(routine);
            return false;
        };
    };
    handlers_.insert(QStringLiteral("AidePreferences"), notHandled(app.DoPrefs));
    handlers_.insert(QStringLiteral("AideApropos"), notHandled(app.ShowAboutDlg));
    handlers_.insert(QStringLiteral("FilePrtOptions"), notHandled(app.PrinterSetUp));
    handlers_.insert(QStringLiteral("AideHelp"), notHandled(app.DoHelp));
    // The tools palette is never shown.
    handlers_.insert(QStringLiteral("MenuShowHideTools"), [] { return false; });
    for (int slot = 0; slot < OpenRecentModule_200::MaxRecents; ++slot)
        handlers_.insert(QStringLiteral("SubMenu%1").arg(slot), recentSlot(slot));
    // The emptied list is written to the preferences at once, so it does not come back at the next
    // start.
    handlers_.insert(QStringLiteral("MenuSuppress"), [this] {
        OpenRecentModule_200::InitRecents();
        WritePreferences();
        return true;
    });
    handlers_.insert(QStringLiteral("MenuCheckUpdate"), [] {
        call(App().Update.VerifieMiseAJour);
        return true;
    });

    for (auto it = handlers_.cbegin(); it != handlers_.cend(); ++it) {
        const QString name = it.key();
        // The name is copied into the connection, because the loop variable is gone by the time
        // the item is triggered.
        connect(FindMenuItem(name), &QAction::triggered, this, [this, name] { RunMenuHandler(name); });
    }
    // The platform's quit item asks the application to quit.
    connect(FindMenuItem(u"FileQuit"), &QAction::triggered, this, [this] { Event_CancelClose(); });
}

bool AppObject::RunMenuHandler(const QString& itemName)
{
    const auto handler = handlers_.constFind(itemName);
    return handler != handlers_.cend() && (*handler)();
}

void AppObject::RegisterLanguageRoutines()
{
    // Names without a menu item are passed over, so the table of texts may hold more names than
    // the menu bar.
    RiravBasic::SetShellWindowRoutine(RiravBasic::ShellWindowRoutine::MenuBar, [] {
        for (const QString& name : RiravBasic::MenuItemNames())
            if (QAction* item = FindMenuItem(name))
                item->setText(RiravBasic::MenuText(name));
    });
    AskForGenericName::RegisterLanguageRoutine();
    PrefsDlg::RegisterLanguageRoutines();
    AboutDlg::RegisterLanguageRoutines();
}

// The order matters: the window is needed for the geometry steps, the preferences path for
// reading, and the scale for the paper size. Documents are let through only at the end, when
// everything they use is ready.
void AppObject::Event_Open()
{
    AppShared& app = App();
    app.AppFullName = AppVersion::FullName(AppVersion::MajorVersion, AppVersion::MinorVersion,
                                           AppVersion::BugVersion, AppVersion::NonReleaseVersion);
    app.PrefVersion = 3;
    MenuTools()->setVisible(false);
    app.Quitter = false;

    if (!mainWindow_)
        mainWindow_.reset(factory_(&MainMenuBar::Instance()));
    mainWindow_->Show();
    OpenRecentModule_200::InitRecents();

    app.PaperScaling = false;
    call(app.PreparePrefsDlg);
    // Set before CentreMainWindow, which adds it to the top position.
    app.MenuBarHeight = 20;
    CentreMainWindow();
    RecordMainWindowGeometry();
    SetUpPreferencesLocation();

    // Defaults come before ReadPreferences, so that values read from the file are not overwritten
    // by them.
    app.DefaultLength = 135.0;
    app.Longueur = app.DefaultLength;
    RiravBasic::Langage = 0;
    app.Unit = 0;
    app.Orientation = 1;
    RiravBasic::Langage = AutoLangModule::GetAutomaticLangage();
    RiravBasic::SetLangage();
    app.Update.CheckAtStart = false;
    const QRect content = mainWindow_->ContentGeometry();
    app.MWLeft = content.left();
    app.MWTop = content.top();
    app.PreferencesFileInUse = false;
    ReadPreferences();
    // With the default length this is 135 / 500 = 0.27. It must follow ReadPreferences, which may
    // bring another length.
    app.Scale = app.Longueur / 500;
    // Applied a second time, so that a language taken from the preferences reaches the texts too.
    RiravBasic::SetLangage();

    SplashScreen::Instance().setVisible(false);
    MenuShowHideTools()->setVisible(false);
    call(app.DefaultPrinter);
    // Converts pixels at 72 per inch to millimetres, then divides by the scale. For 720 pixels
    // that is 10 inches, 254 mm, and 254 / 0.27 gives about 940.7 before Int.
    app.VirtualPaperHeightInit_InPixels =
        platform::Int((app.PrintableHeightInPixels / 72.0 * 25.4) / app.Scale);
    app.VirtualPaperWidthInit_InPixels =
        platform::Int((app.PrintableWidthInPixels / 72.0 * 25.4) / app.Scale);
    call(app.GetNetworkInterface);
    mainWindow_->SetTitle(app.AppFullName);
    // Start-up itself must not count as unsaved work, or the first document opened below would
    // bring up the question.
    app.SomeThingHasChanged = false;
    call(app.Update.InitSparkle);
    WarnAboutReducedCanvas();
    call(app.QuickHelp.LaunchIntroTour);

    // Set before the loop, since OpenDocument would otherwise put each file back in the waiting
    // list. Until here, a file that arrives while the message box above is open still waits.
    opened_ = true;
    // The list is emptied before the loop, which walks its own copy.
    const QList<platform::CommandLineFile> waiting = std::exchange(waitingDocuments_, {});
    for (const platform::CommandLineFile& file : waiting)
        OpenDocument(file);
}

void AppObject::CentreMainWindow()
{
    const QRect content = mainWindow_->ContentGeometry();
    const QRect area = ScreenArea::Available(MainMenuBar::Instance().sizeHint().height());
    // Dividing by 2.0 keeps the half pixel until Int. For the top, an area starting at 0 with
    // height 1000 and a content height of 600 give 0 + 20 + 200 = 220.
    const int left = platform::Int(area.left() + (area.width() - content.width()) / 2.0);
    const int top = platform::Int(area.top() + App().MenuBarHeight
                                  + (area.height() - content.height()) / 2.0);
    mainWindow_->MoveContentTo(left, top);
}

// Reads the position back from the window instead of reusing the computed one. WritePreferences
// falls back on the recorded top and left when there is no window.
void AppObject::RecordMainWindowGeometry()
{
    const QRect content = mainWindow_->ContentGeometry();
    AppShared& app = App();
    app.MWTop = content.top();
    app.MWLeft = content.left();
    app.MWWidth = content.width();
    app.MWHeight = content.height();
}

void AppObject::SetUpPreferencesLocation()
{
    AppShared& app = App();
    app.PreferencesFileName = QStringLiteral("MacPrefsTamblorin.txt");
    QString config = platform::AbsoluteStandardLocation(QStandardPaths::GenericConfigLocation);
    // Used when the system names no configuration folder.
    if (config.isEmpty())
        config = QDir::home().absoluteFilePath(QStringLiteral(".config"));
    // The closing slash is needed, because the file name is simply appended to the folder.
    app.PrefsFolder = QDir(config).absoluteFilePath(QStringLiteral("Pellandrie")) + u'/';
    QDir().mkpath(app.PrefsFolder);
    app.PrefFile = app.PrefsFolder + app.PreferencesFileName;
}

// Speaks up only for a canvas side under 512; a side of 480 is reported as 480x480 pixels. The
// window keeps its left edge and is moved before the message appears.
void AppObject::WarnAboutReducedCanvas()
{
    const int side = mainWindow_->CanvasSize();
    if (side >= 512)
        return;
    mainWindow_->MoveContentTo(mainWindow_->ContentGeometry().left(), 31);
    const QString n = QString::number(side);
    platform::MsgBox(RiravMask::StrReducedWorkSpace + n + u'x' + n + QStringLiteral(" pixels"),
                     platform::MsgFlag::Information, warningTitle());
}

QString AppObject::GetDateTimeStr(const QString& kind)
{
    return GetDateTimeStr(kind, QDateTime::currentDateTime());
}

QString AppObject::GetDateTimeStr(const QString& kind, const QDateTime& moment)
{
    const QLocale system = QLocale::system();
    const QString upper = kind.toUpper();
    // Left unset here, but the branch for an unknown kind returns before it could be read.
    QLocale::FormatType dateFormat;
    if (upper == u"LONG")
        dateFormat = QLocale::LongFormat;
    else if (upper == u"SHORT")
        dateFormat = QLocale::ShortFormat;
    else
        return {};
    return system.toString(moment.date(), dateFormat) + u' '
           + system.toString(moment.time(), QLocale::LongFormat);
}

bool AppObject::Event_CancelClose()
{
    // The menu connection ignores the result, since DoClose has already asked for the quit when
    // nothing was cancelled.
    return DoClose();
}

bool AppObject::Event_UnhandledException(std::exception_ptr)
{
    // The exception is not examined, so the message is the same for every kind.
    platform::MsgBox(RiravBasic::StrVeryBadError);
    return true;
}

// Both answers that let the work go also clear the change flag, so a following ICanClose does not
// ask again. With no save hook set, Save counts as Cancel.
bool AppObject::MayDropTheWork()
{
    AppShared& app = App();
    switch (AskToSaveChanges()) {
    case SaveChangesAnswer::Save:
        // A save that wrote nothing (a dialog cancelled, a file that failed)
        // keeps the work: the same as Cancel.
        if (!app.Engine.SaveIncones || !app.Engine.SaveIncones())
            return false;
        app.SomeThingHasChanged = false;
        return true;
    case SaveChangesAnswer::DontSave:
        app.SomeThingHasChanged = false;
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

// Returns true when the close is cancelled, the opposite sense of ICanClose.
bool AppObject::DoClose()
{
    // One quit can reach here twice: the quit request and the window's close.
    // While the first asks, the second is refused; once it quits, the second
    // lets the window close without asking again.
    if (closing_ == Closing::Asking)
        return true;
    if (closing_ == Closing::Quitting)
        return false;

    AppShared& app = App();
    // Runs before the question, so the indicator is stopped even if the user then cancels.
    call(app.QuickHelp.StopIndicator);
    bool cancelled = false;
    if (app.SomeThingHasChanged) {
        closing_ = Closing::Asking;
        // Puts the state back on every way out, an exception included. A state stuck at Asking
        // would refuse all later quits.
        struct Reset { Closing& state; ~Reset() { state = Closing::No; } } reset{closing_};
        cancelled = !MayDropTheWork();
    }
    app.Quitter = !cancelled;
    if (!cancelled) {
        // Stays in force until RequestQuit returns, so a window closed during that call gets false
        // and may go.
        closing_ = Closing::Quitting;
        struct Reset { Closing& state; ~Reset() { state = Closing::No; } } reset{closing_};
        // Temporary files are deleted only once the quit is decided; after a cancel the user works
        // on and they remain.
        call(app.Engine.DelTempoFiles);
        app.SomeThingHasChanged = false;
        app.QuitDone = true;
        RequestQuit();
    }
    return cancelled;
}

// Unchanged work needs no question, and the answer is true at once.
bool AppObject::ICanClose()
{
    if (!App().SomeThingHasChanged)
        return true;
    return MayDropTheWork();
}

void AppObject::Event_OpenDocument(const QString& path)
{
    // The name came from the system, so it is marked as representable; a missing file is then
    // ignored without a message.
    OpenDocument({path, true});
}

// Documents from the system and the command line come through here. Each is put on hold, reported,
// ignored or opened, in that order of tests, and the question is asked only for a file that
// exists.
void AppObject::OpenDocument(const platform::CommandLineFile& file)
{
    if (!opened_) {
        waitingDocuments_ << file;
        return;
    }
    // Tested before the existence check, which would drop such a name without telling the user.
    if (!file.representable) {
        ShowFileNotFound(file.path);
        return;
    }
    const QString& path = file.path;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!ICanClose())
        return;
    // The full path no longer depends on the current folder, which matters for an entry kept in
    // the recent list.
    OpenFromOutside(QFileInfo(path).absoluteFilePath());
}

void AppObject::OpenOnceDrawn(const QList<platform::CommandLineFile>& files)
{
    // Before Event_Open there is no window and the files would be dropped, so this must be called
    // after it.
    if (!mainWindow_ || files.isEmpty())
        return;
    // The files are captured by value, because the drawing may come after the caller's list is
    // gone.
    mainWindow_->WhenDrawn([this, files] {
        for (const platform::CommandLineFile& file : files)
            OpenDocument(file);
    });
}

// Unlike OpenDocument, a missing file is reported here, and its entry leaves the recent list.
void AppObject::ReadThisFile(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists()) {
        if (ICanClose())
            OpenFromOutside(file.absoluteFilePath());
        return;
    }
    // Uses the same absolute form that OpenFromOutside adds, so the entry can be matched. The
    // shortened list is saved before the message is shown.
    OpenRecentModule_200::DeleteRecent(file.absoluteFilePath());
    WritePreferences();
    ShowFileNotFound(path);
}

// The last step for all outside pictures. Callers have already asked about unsaved work, so
// nothing here asks again.
void AppObject::OpenFromOutside(const QString& absolutePath)
{
    AppShared& app = App();
    call(app.Engine.Init);
    // The file may have gone while the question was shown.
    if (!QFileInfo::exists(absolutePath))
        return;
    if (app.Engine.ShowAndCrop)
        app.Engine.ShowAndCrop(absolutePath);
    OpenRecentModule_200::AddRecent(absolutePath);
    // Saved straight away, so the new entry does not depend on an orderly quit.
    WritePreferences();
    if (mainWindow_)
        mainWindow_->SetFocus();
}

void AppObject::ReadPreferences()
{
    Preferences::Read(App(), Tools::Instance().width());
}

// Takes the live position when a window exists, so a window moved since start-up is saved where it
// stands now.
bool AppObject::WritePreferences()
{
    AppShared& app = App();
    if (!mainWindow_)
        return Preferences::Write(app, app.MWTop, app.MWLeft);
    const QRect content = mainWindow_->ContentGeometry();
    return Preferences::Write(app, content.top(), content.left());
}

// Returning true ends the handling of a file-open event here. All other events take their normal
// course.
bool AppObject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        Event_OpenDocument(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QObject::eventFilter(watched, event);
}
