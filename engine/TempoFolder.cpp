// The undo folder: "Pellandrie" in the temporary folder, private to the user.
#include "engine/OpenSaveSharePict.h"

#include "platform/core/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace OpenSaveSharePict {
namespace {

const QString kFolderName = QStringLiteral("Pellandrie");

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
    auto candidate = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
    // Held as long as its program runs, however long that is.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0))
        return false;
    lock = std::move(candidate);
    lockedFolder = folder;
    return true;
}

// A folder of our own when "Pellandrie" cannot be trusted or another running
// copy of the program uses it; removed at exit.
QString PrivateFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder || !folder->isValid() || !IsOurOwnFolder(folder->path()))
        folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(kFolderName + QStringLiteral("-XXXXXX")));
    return folder->isValid() ? folder->path() : QString();
}

} // namespace

void CreateTempoFolder()
{
    const QString shared = QDir(QDir::tempPath()).filePath(kFolderName);
    if (TempoFolder.isEmpty())
        TempoFolder = shared;
    // Made again when it was removed behind our back; whether that worked is
    // told by the ownership test that follows.
    ::mkdir(QFile::encodeName(TempoFolder).constData(), 0700);
    if (!IsOurOwnFolder(TempoFolder) || (TempoFolder == shared && !NoOtherProgramUses(shared)))
        TempoFolder = PrivateFolder();
}

void DelTempoFiles()
{
    if (TempoFolder.isEmpty())
        return;
    const QDir folder(TempoFolder);
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    bool failed = false;
    for (const QFileInfo& entry : entries) {
        // A link is removed itself, never what it points to.
        const bool removed = entry.isDir() && !entry.isSymLink()
            ? QDir(entry.absoluteFilePath()).removeRecursively()
            : QFile::remove(entry.absoluteFilePath());
        failed = failed || !removed;
    }
    if (failed)
        platform::MsgBox(QStringLiteral("Error deleting temporary files in directory ") + TempoFolder
                         + QStringLiteral(". Error code: 1"));
}

} // namespace OpenSaveSharePict
