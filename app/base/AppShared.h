#pragma once

#include <QString>
#include <functional>

// What the lower layers use of the application object. The application fills
// the hooks at start-up; until then they are empty and callers test them.
struct AppShared {
    // True while the picture or the mask has unsaved changes.
    bool SomeThingHasChanged = false;
    // The application's full title: product name, version and build.
    QString AppFullName;

    // The unsaved-changes question; true when the current work may be replaced.
    std::function<bool()> ICanClose;
    // Writes the preferences file; false after a file-error message.
    std::function<bool()> WritePreferences;
};

// The one application state of the process.
AppShared& App();
