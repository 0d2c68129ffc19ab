/*
 * Asks Qt for the writable folder and blanks any answer that isn't absolute.
 */
#include "UserFolders.h"

#include <QDir>

namespace platform {

QString AbsoluteStandardLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    return QDir::isAbsolutePath(path) ? path : QString();
}

} // namespace platform
