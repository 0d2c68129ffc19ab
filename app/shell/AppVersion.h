#pragma once

#include <QString>

// The version numbers set when the program is built.
namespace AppVersion {

constexpr int MajorVersion = TAMBLORIN_VERSION_MAJOR;
constexpr int MinorVersion = TAMBLORIN_VERSION_MINOR;
constexpr int BugVersion = TAMBLORIN_VERSION_PATCH;
constexpr int NonReleaseVersion = TAMBLORIN_BUILD_NUMBER;

// "Tamblorin  Version 2.0.6 (Build 1)": the product name, two blanks, the long version.
inline QString FullName(int major, int minor, int bug, int build)
{
    return QStringLiteral("Tamblorin  Version %1.%2.%3 (Build %4)")
        .arg(major).arg(minor).arg(bug).arg(build);
}

// "2.0.6 (Build 1)": the version as the About dialog shows it after its label.
inline QString LongVersion()
{
    return QStringLiteral("%1.%2.%3 (Build %4)")
        .arg(MajorVersion).arg(MinorVersion).arg(BugVersion).arg(NonReleaseVersion);
}

} // namespace AppVersion
