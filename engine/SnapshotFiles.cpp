// Snapshot files: the undo folder is shared with every program of the user's,
// so what is read back must be the very file that was written.
#include "engine/SnapshotFiles.h"
#include "engine/OpenSaveSharePict.h"

#include "appstate/FileErrorCodes.h"
#include "localisation/RiravMask.h"
#include "platform/core/FastPng.h"
#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace OpenSaveSharePict {
namespace {

// The names a snapshot may take when something that is not ours (a folder)
// has the first: "Tamblorin_3", then "Tamblorin_3-1" and so on.
constexpr int kNamesPerSnapshot = 10;

// A file as lstat or fstat saw it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity IdentityOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// The regular file at path itself (a link is not followed); none for anything else.
std::optional<FileIdentity> RegularFileAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return IdentityOf(info);
}

QHash<QString, FileIdentity> written;

int CodeOfOpenFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: // a link now stands where the file was
        return FileError::FileNotFound;
    case EACCES:
    case EPERM: return FileError::AccessDenied;
    case ENOMEM:
    case EMFILE:
    case ENFILE: return FileError::OutOfMemory;
    default: return QFileDevice::OpenError;
    }
}

} // namespace

// The number of a state undone is reused: whatever has that name now is
// removed and a new file made, so that a FIFO there does not block the write
// and a link there is not written through. What cannot be removed (a folder)
// is left alone and the next name is tried.
QString WriteSnapshot(const QByteArray& png, const QString& stem, int n)
{
    const QString name = QStringLiteral("%1_%2").arg(stem).arg(n);
    const QDir folder(TempoFolder);
    for (int k = 0; k < kNamesPerSnapshot && !png.isEmpty(); ++k) {
        const QString path = folder.absoluteFilePath(k == 0 ? name : name + QStringLiteral("-%1").arg(k));
        QFile::remove(path);
        ForgetSnapshot(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const bool complete = file.write(png) == png.size() && file.flush();
        file.close();
        const std::optional<FileIdentity> identity = RegularFileAt(path);
        if (complete && file.error() == QFileDevice::NoError && identity) {
            written.insert(path, *identity);
            return path;
        }
        QFile::remove(path);
        break;
    }
    ReportSnapshotWriteFailure(name);
    return {};
}

void ReportSnapshotWriteFailure(const QString& name)
{
    platform::MsgBox(RiravMask::StrSaveTempo + QLatin1Char('\n') + QLatin1Char('(') + name + QLatin1Char(')'));
}

bool IsRemembered(const QString& path)
{
    return written.contains(path);
}

bool IsAsWritten(const QString& path)
{
    const auto remembered = written.constFind(path);
    if (remembered == written.cend())
        return false;
    const std::optional<FileIdentity> now = RegularFileAt(path);
    return now && *now == *remembered;
}

void ForgetSnapshot(const QString& path)
{
    written.remove(path);
}

void ForgetAllSnapshots()
{
    written.clear();
}

SnapshotRead ReadSnapshot(const QString& path, int size)
{
    const auto remembered = written.constFind(path);
    if (remembered == written.cend())
        return {{}, FileError::FileNotFound};
    // O_NONBLOCK: a FIFO put there since cannot make the open wait.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {{}, CodeOfOpenFailure(errno)};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {{}, QFileDevice::OpenError};
    }
    // Anything else at that name (a FIFO, a folder, another file) is not the snapshot.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || IdentityOf(info) != *remembered)
        return {{}, FileError::FileNotFound};
    const QByteArray png = file.read(info.st_size);
    if (png.size() != info.st_size)
        return {{}, QFileDevice::ReadError};
    const QImage image = platform::DecodePngOfSize(png, QSize(size, size));
    if (image.isNull())
        return {{}, QFileDevice::ReadError};
    return {image, FileError::None};
}

} // namespace OpenSaveSharePict
