// The undo folder: "Pellandrie" in the temporary folder, private to the user.
#include "engine/OpenSaveSharePict.h"

#include "platform/core/MessageBox.h"
#include "platform/core/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace OpenSaveSharePict {
namespace {

const QString kFolderName = QStringLiteral("Pellandrie");

std::optional<QStringList> fallbacksForTests;

// The folders after Qt's temporary path: the system's own temporary folder,
// then the user's cache.
QStringList FallbackTempFolders()
{
    if (fallbacksForTests)
        return *fallbacksForTests;
    const QString cache = platform::AbsoluteStandardLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty())
        QDir().mkpath(cache);
    return {QString::fromLocal8Bit(P_tmpdir), cache};
}

// A folder the snapshots may go in: named by an absolute path (a relative
// one would put them in the working directory), existing, and writable.
bool IsUsableBase(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    return ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && ::access(native.constData(), W_OK | X_OK) == 0;
}

// The folder that holds the undo folder; empty when none can be used. Qt
// resolves a TMPDIR naming a missing folder to an empty path, and a relative
// one against the working directory: neither is taken.
QString TempBase()
{
    QStringList candidates;
    if (QDir::isAbsolutePath(qEnvironmentVariable("TMPDIR", QStringLiteral("/"))))
        candidates << QDir::tempPath();
    candidates << FallbackTempFolders();
    for (const QString& candidate : candidates)
        if (IsUsableBase(candidate))
            return QDir(candidate).absolutePath();
    return {};
}

// The temporary folder is shared with every user: only a real folder (not a
// link) that we own is trusted with the snapshots.
bool IsOurOwnFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 0777) != 0700)
        ::chmod(native.constData(), 0700);
    return true;
}

// Another copy of the program that is still running keeps its snapshots in
// the shared folder: the lock beside the folder says whether one does. The
// lock is held until this program ends; a lock left by one that died is taken over.
bool NoOtherProgramUses(const QString& folder)
{
    static std::unique_ptr<QLockFile> lock;
    static QString lockedFolder;
    if (lock && lockedFolder == folder)
        return true;
    const QString lockPath = folder + QStringLiteral(".lock");
    // The lock is read to learn whether its program still runs: anything but
    // a regular file of ours there (a FIFO, a link to a device, anyone's
    // entry in the shared folder) could block that read or make it endless,
    // so the folder is taken as used.
    struct stat info {};
    if (::lstat(QFile::encodeName(lockPath).constData(), &info) == 0
        && (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()))
        return false;
    auto candidate = std::make_unique<QLockFile>(lockPath);
    // Held as long as its program runs, however long that is.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    lockedFolder = folder;
    return true;
}

// A temporary folder removed with its contents when given up (at the latest
// at exit), unless it was replaced meanwhile: through a link, or in a folder
// of someone else's, the removal would take files that are not ours.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const QString& pattern) : folder_(pattern) {}
    ~OwnTemporaryFolder()
    {
        if (folder_.isValid() && !IsOurOwnFolder(folder_.path()))
            folder_.setAutoRemove(false);
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

    bool isValid() const { return folder_.isValid(); }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

// A folder of our own in base when "Pellandrie" cannot be trusted or another
// running copy of the program uses it; removed at exit.
QString PrivateFolder(const QString& base)
{
    static std::unique_ptr<OwnTemporaryFolder> folder;
    if (!folder || !folder->isValid() || !folder->path().startsWith(base + u'/')
        || !IsOurOwnFolder(folder->path())) {
        folder.reset();
        folder = std::make_unique<OwnTemporaryFolder>(QDir(base).filePath(kFolderName + QStringLiteral("-XXXXXX")));
    }
    return folder->isValid() ? folder->path() : QString();
}

// The names of the snapshots, the only entries the program puts in the
// folder: "Tamblorin_3", or "Tamblorin_3-1" when something else had that name.
bool IsSnapshotName(const QString& name)
{
    static const QRegularExpression snapshot(QStringLiteral("^(Tamblorin|ZarvoPict)_[0-9]+(-[0-9]+)?$"));
    return snapshot.match(name).hasMatch();
}

} // namespace

void SetFallbackTempFoldersForTests(std::optional<QStringList> folders)
{
    fallbacksForTests = std::move(folders);
}

void CreateTempoFolder()
{
    static QString base;
    if (TempoFolder.isEmpty()) {
        base = TempBase();
        if (base.isEmpty())
            return;
        TempoFolder = QDir(base).filePath(kFolderName);
    }
    const QString shared = QDir(base).filePath(kFolderName);
    // Made again when it was removed behind our back; whether that worked is
    // told by the ownership test that follows.
    ::mkdir(QFile::encodeName(TempoFolder).constData(), 0700);
    if (!IsOurOwnFolder(TempoFolder) || (TempoFolder == shared && !NoOtherProgramUses(shared)))
        TempoFolder = PrivateFolder(base);
}

void DelTempoFiles()
{
    // A folder replaced since it was made (by a link, or by a folder of
    // someone else's) holds none of our snapshots: nothing in it is ours to remove.
    if (TempoFolder.isEmpty() || !IsOurOwnFolder(TempoFolder))
        return;
    // System lists broken links too.
    const QFileInfoList entries = QDir(TempoFolder).entryInfoList(QDir::AllEntries | QDir::Hidden
                                                                  | QDir::System | QDir::NoDotAndDotDot);
    bool failed = false;
    for (const QFileInfo& entry : entries) {
        // Only the snapshots go; a folder of that name is not ours to empty,
        // and a link is removed itself, never what it points to.
        if (!IsSnapshotName(entry.fileName()) || (entry.isDir() && !entry.isSymLink()))
            continue;
        failed = failed || !QFile::remove(entry.absoluteFilePath());
    }
    if (failed)
        platform::MsgBox(QStringLiteral("Error deleting temporary files in directory ") + TempoFolder
                         + QStringLiteral(". Error code: 1"));
}

void RemoveSnapshot(const QString& path)
{
    const QFileInfo entry(path);
    if (TempoFolder.isEmpty() || entry.absolutePath() != TempoFolder || !IsSnapshotName(entry.fileName())
        || (entry.isDir() && !entry.isSymLink()) || !IsOurOwnFolder(TempoFolder))
        return;
    QFile::remove(path);
}

} // namespace OpenSaveSharePict
