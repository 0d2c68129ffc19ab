#pragma once

#include "appstate/FileErrorCodes.h"

#include <QString>

class QFileDevice;

// The message of a file-error code.
namespace FileError {

// The code for the last failure of a file that was opened at path; for a
// failure without a code of its own, the Qt error number.
int CodeOf(const QFileDevice& file, const QString& path);

// The text naming a code in the current language; "" for None.
QString TextFor(int code);

// For a non-zero code shows "<display name>: <text>" under the title
// "Warning !" with the caution icon and returns false; true for None.
bool AfficheFileError(const QString& path, int code);

} // namespace FileError
