#pragma once

#include <QString>

// Version texts of three dotted fields ("2.0.3") and the class-version check
// that the classes of the update check carry.
namespace UpdateGlobals {

// field 1 x 100 + field 2 x 10 + field 3; for a text without exactly three
// fields, an information message and 0: ClassGlobals::GetClassVersion.
int GetUpdateVersion(const QString& text);

// Warns when classVersion is older than currentVersion. startText begins the
// warning's second line ("TSUUpdater version: (").
void CheckClassVersion(const QString& classVersion, const QString& currentVersion,
                       const QString& startText);

} // namespace UpdateGlobals
