/*
 * Turns a failed file operation into a program code, the code into text, and the text into a
 * warning box. CodeOf reads the error still held by the file object, so call it before that error
 * is cleared.
 */
#include "FileErrorMessage.h"

#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace FileError {

int CodeOf(const QFileDevice& file, const QString& path)
{
    const QFileDevice::FileError error = file.error();
    if (error == QFileDevice::NoError)
        return None;
    // A missing folder is tested before the kind of error, so it wins over whatever Qt reported.
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return DestinationDoesNotExist;
    if (error == QFileDevice::PermissionsError)
        return AccessDenied;
    if (error == QFileDevice::ResourceError)
        return OutOfMemory;
    if (error == QFileDevice::OpenError) {
        if (info.isDir())
            return InvalidName;
        // For an absent file the folder decides: a writable one gives FileNotFound, a read-only
        // one AccessDenied.
        if (!info.exists())
            return QFileInfo(info.absolutePath()).isWritable() ? FileNotFound : AccessDenied;
        return AccessDenied;
    }
    // Other errors pass through as Qt's number; QFileDevice::WriteError, for example, becomes 2.
    return static_cast<int>(error);
}

QString TextFor(int code)
{
    using namespace RiravBasic;
    switch (code) {
    case None: return {};
    case DestinationDoesNotExist: return StrDestDoesNotExistError;
    case FileNotFound: return StrFileNotFound;
    case AccessDenied:
    case AccessDeniedToo: return StrAccessDenied;
    case OutOfMemory: return StrNotEnoughMemory;
    case FileInUse: return StrFileInUse;
    case InvalidName: return StrInvalidName;
    // The number is kept in the text, in the form "<UnKnownError> (n).".
    default: return UnKnownError + QStringLiteral(" (") + QString::number(code) + QStringLiteral(").");
    }
}

bool AfficheFileError(const QString& path, int code)
{
    if (code == None)
        return true;
    platform::MsgBox(QFileInfo(path).fileName() + QStringLiteral(": ") + TextFor(code),
                     platform::MsgFlag::Caution, RiravBasic::Warning + QStringLiteral(" !"));
    return false;
}

} // namespace FileError
