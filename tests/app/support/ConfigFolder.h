#pragma once

#include <QTemporaryDir>

// A configuration folder of the test's own, so that test programs running
// side by side never share a preferences file.
struct ConfigFolder {
    QTemporaryDir dir;
    ConfigFolder() { qputenv("XDG_CONFIG_HOME", dir.path().toUtf8()); }
};
