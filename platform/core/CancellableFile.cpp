/*
 * Checks for cancellation before each read and reports it as an error.
 */
#include "CancellableFile.h"

#include "OpenCancel.h"

namespace platform {

qint64 CancellableFile::readData(char* data, qint64 maxSize)
{
    if (OpenCancelled())
        return -1;
    return QFile::readData(data, maxSize);
}

} // namespace platform
