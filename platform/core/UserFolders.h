#pragma once

#include <QStandardPaths>
#include <QString>

namespace platform {

// The user's folder of this kind, or an empty string when the environment
// names it by a relative path: such a setting is invalid on a desktop and
// would put the user's files in whatever the working directory is.
QString AbsoluteStandardLocation(QStandardPaths::StandardLocation location);

} // namespace platform
