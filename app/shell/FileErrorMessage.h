#pragma once

#include <QString>

class QFileDevice;

// The framework's file-error codes and their message.
namespace FileError {

constexpr int None = 0, DestinationDoesNotExist = 100, FileNotFound = 101, AccessDenied = 102,
              OutOfMemory = 103, FileInUse = 104, InvalidName = 105, AccessDeniedToo = -5000;

// The code for the last failure of a file that was opened at path; for a
// failure without a code of its own, the Qt error number.
int CodeOf(const QFileDevice& file, const QString& path);

// The text naming a code in the current language; "" for None.
QString TextFor(int code);

// For a non-zero code shows "<display name>: <text>" under the title
// "Warning !" with the caution icon and returns false; true for None.
bool AfficheFileError(const QString& path, int code);

} // namespace FileError
