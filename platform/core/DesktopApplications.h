#pragma once

#include <QString>

namespace platform {

// Whether the desktop names an application for files of this MIME type.
// The desktop's opener reports success as soon as it has started, even when
// it then finds nothing to open the file with, so a caller that has its own
// fallback asks first. True when the desktop cannot be asked.
bool DesktopHasApplicationFor(const QString& mimeType);

} // namespace platform
