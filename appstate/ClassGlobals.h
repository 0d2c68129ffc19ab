#pragma once

#include <QString>

namespace ClassGlobals {

// Turns a version string of three dot-separated numbers into one comparable
// integer, 100 a + 10 b + c ("2.0.6" gives 206; a field of 10 or more spills
// into the next place, so "1.10.0" gives 200). Any other number of fields
// shows a message and gives 0, which compares as older than every version.
int GetClassVersion(const QString& version);

} // namespace ClassGlobals
