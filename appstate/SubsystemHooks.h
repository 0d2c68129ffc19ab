#pragma once

#include <QString>
#include <QTextStream>
#include <functional>

class PrefsLineReader;

// Routines of the image engine that the application shell calls. The engine
// registers them at start-up; an empty hook means the engine is not there.
struct EngineHooks {
    // The save command: asks the name and the folder and writes the icon family.
    // True when the family was handled (written, or files the user chose to keep);
    // false when a dialog was cancelled or a file failed to write.
    std::function<bool()> SaveIncones;
    // Resets the editing state for a new picture and empties the undo folder.
    std::function<void()> Init;
    // Opens an existing picture file into the crop phase.
    std::function<void(const QString& path)> ShowAndCrop;
    // Empties the undo folder when it exists; reports its own failures.
    std::function<void()> DelTempoFiles;
};

// Routines of the quick help.
struct QuickHelpHooks {
    // Stops a running tour and hides its bubble.
    std::function<void()> StopIndicator;
    // Builds the main window's introductory tour and starts it.
    std::function<void()> LaunchIntroTour;
};

// The recent files, for the layers below them: the engine's open command adds
// each picture it opens, the main window's recent-files button shows the window.
struct RecentsHooks {
    // Makes the picture the newest entry; the caller writes the preferences.
    std::function<void(const QString& absolutePath)> AddRecent;
    // Centres the recent-files window over the main window and shows it
    // modally; the button's handler stops the quick-help tour first.
    std::function<void()> ShowWRecents;
};

// The update check: its start-up routine, the menu command and its two lines
// of the preferences file. Without hooks the lines are written and read as
// "CheckAtStart" and "true"/"false" after CheckAtStart.
struct UpdateHooks {
    bool CheckAtStart = false;
    std::function<void()> InitSparkle;
    std::function<void()> VerifieMiseAJour;
    std::function<void(PrefsLineReader&)> ReadCheckStartPrefs;
    std::function<void(QTextStream&)> WriteCheckStartPrefs;
    // Filled by the Preferences dialog: puts the caption on its check box
    // CBUpdAtStart. The update check's language routine calls it.
    std::function<void(const QString& caption)> SetCBUpdAtStartCaption;
};
