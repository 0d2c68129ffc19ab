#pragma once

#include "appstate/SubsystemHooks.h"

#include <QString>
#include <functional>

// The application object as the other layers see it: its preference values,
// the unsaved-changes flag, the title, and the methods that other subsystems
// call. Plain public fields, read and written directly. The application shell
// fills the method hooks at start-up; until then they are empty and callers
// test them.
struct AppShared {
    // Preferences and their file.
    QString PreferencesFileName;   // "MacPrefsTamblorin.txt" once started
    int PrefVersion = 1;           // 3 once started: the format written
    double Longueur = 0.0;         // calibration length in the unit Unit
    double Scale = 0.0;            // Longueur / 500
    double DefaultLength = 0.0;    // factory value of Longueur
    int Unit = 0;                  // 0 millimetres, 1 inches
    int Orientation = 0;           // 1 portrait, 2 landscape
    QString PrefsFolder;           // absolute path, ends with "/"
    QString PrefFile;              // PrefsFolder + PreferencesFileName
    bool PreferencesFileInUse = false;

    // Network interface and page data (filled by their own routines).
    QString IPAdress;
    QString MACAdress;
    QString SubnetMask;
    bool PrinterExist = false;
    int PageTop = 0, PageLeft = 0, PageHeight = 0, PageWidth = 0;
    int PrintableHeightInPixels = 0, PrintableWidthInPixels = 0;
    int VirtualPaperHeightInit_InPixels = 0, VirtualPaperWidthInit_InPixels = 0;
    double HPixelsPerMM = 0.0, VPixelsPerMM = 0.0;
    int HorizontalResolution = 0, VerticalResolution = 0;

    // The main window's geometry recorded at start; the preferences reader
    // replaces top and left by the saved position. Nothing moves the window there.
    int MWTop = 0, MWLeft = 0, MWWidth = 0, MWHeight = 0;
    bool PaperScaling = false;     // screen calibration offered

    // State of the work and of quitting.
    bool SomeThingHasChanged = false;  // the picture or its mask has unsaved changes
    bool Quitter = false;              // the last close request was not cancelled
    bool QuitDone = false;             // set just before the program quits
    QString AppFullName;               // product name, two blanks, long version
    int MenuBarHeight = 0;             // 20 once started

    // Methods of the application object.
    std::function<bool()> ICanClose;          // true when the current work may be dropped
    std::function<bool()> WritePreferences;   // false after a file-error message
    std::function<bool()> DoClose;            // true when the user cancelled
    std::function<void(const QString&)> ReadThisFile;  // a recent file's absolute path
    // The file-error message: "<file name>: <text of the code>" (codes in
    // appstate/FileErrorCodes.h); false once shown, true for no error.
    std::function<bool(const QString& path, int code)> AfficheFileError;
    // Methods that the shell's dialogs, help and page setup fill in.
    std::function<void()> DoPrefs;
    std::function<void()> DoHelp;
    std::function<void()> ShowAboutDlg;
    std::function<void()> PrinterSetUp;
    std::function<void()> DefaultPrinter;
    std::function<void()> GetNetworkInterface;
    // Creates the Preferences dialog hidden and lays it out for PaperScaling.
    std::function<void()> PreparePrefsDlg;

    // Routines of the other subsystems that the shell calls.
    EngineHooks Engine;
    QuickHelpHooks QuickHelp;
    UpdateHooks Update;
    RecentsHooks Recents;
};

// The one application state of the process.
AppShared& App();
