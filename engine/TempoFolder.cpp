// The undo folder: "Pellandrie" in the temporary folder, private to the user.
#include "engine/OpenSaveSharePict.h"
#include "engine/SnapshotFiles.h"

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

// The lock beside a folder, held by the program that uses the folder for as
// long as it runs, whatever that takes; one left by a program that ended
// without giving it up can be taken over.
std::unique_ptr<QLockFile> LockOf(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    return lock;
}

// The lock is read to learn whether its program still runs: anything but a
// regular file of ours there (a FIFO, a link to a device, anyone's entry in
// the shared folder) could block that read or make it endless.
bool MayReadLock(const QString& folder)
{
    struct stat info {};
    const QByteArray native = QFile::encodeName(folder + QStringLiteral(".lock"));
    return ::lstat(native.constData(), &info) != 0
        || (S_ISREG(info.st_mode) && info.st_uid == ::geteuid());
}

// Another copy of the program that is still running keeps its snapshots in
// the shared folder: the lock beside the folder says whether one does. The
// lock is held until this program ends.
bool NoOtherProgramUses(const QString& folder)
{
    static std::unique_ptr<QLockFile> lock;
    static QString lockedFolder;
    if (lock && lockedFolder == folder)
        return true;
    if (!MayReadLock(folder))
        return false;
    auto candidate = LockOf(folder);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    lockedFolder = folder;
    return true;
}

// A temporary folder removed with its contents when given up (at the latest
// at exit), unless it was replaced meanwhile: through a link, or in a folder
// of someone else's, the removal would take files that are not ours. Its lock
// tells the copies of the program started later that it is in use.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const QString& pattern) : folder_(pattern)
    {
        if (folder_.isValid()) {
            lock_ = LockOf(folder_.path());
            lock_->tryLock(0);
        }
    }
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
    // Given up after the folder is removed (members go in reverse order), so
    // that the folder is never seen without its lock while it exists.
    std::unique_ptr<QLockFile> lock_;
    QTemporaryDir folder_;
};

// The private folders of copies of the program that ended without removing
// theirs (killed, crashed, logged out) are removed with their snapshots. Only
// a folder of ours whose lock is ours and stale goes: a live copy holds its
// lock, and a folder without one (being made, or made by an older version)
// stays. The lock is taken over first, so two copies starting together never
// both remove.
void RemoveFoldersOfEndedCopies(const QString& base)
{
    static const QRegularExpression lockName(QStringLiteral("^%1-[A-Za-z0-9]{6}\\.lock$").arg(kFolderName));
    const QStringList names = QDir(base).entryList({kFolderName + QStringLiteral("-*.lock")},
                                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!lockName.match(name).hasMatch())
            continue;
        const QString folder = QDir(base).filePath(name.chopped(5));
        if (!MayReadLock(folder))
            continue;
        const std::unique_ptr<QLockFile> lock = LockOf(folder);
        if (!lock->tryLock(0))
            continue;
        struct stat info {};
        const QByteArray native = QFile::encodeName(folder);
        if (::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid())
            QDir(folder).removeRecursively();
    }
}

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
        RemoveFoldersOfEndedCopies(base);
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
    ForgetAllSnapshots();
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
        if (!QFile::remove(entry.absoluteFilePath()))
            failed = true;
    }
    if (failed)
        platform::MsgBox(QStringLiteral("Error deleting temporary files in directory ") + TempoFolder
                         + QStringLiteral(". Error code: 1"));
}

void RemoveSnapshot(const QString& path)
{
    ForgetSnapshot(path);
    const QFileInfo entry(path);
    if (TempoFolder.isEmpty() || entry.absolutePath() != TempoFolder || !IsSnapshotName(entry.fileName())
        || (entry.isDir() && !entry.isSymLink()) || !IsOurOwnFolder(TempoFolder))
        return;
    QFile::remove(path);
}

} // namespace OpenSaveSharePict
