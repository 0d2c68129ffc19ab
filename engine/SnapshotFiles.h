#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The snapshot files of the undo store, as files: written new, remembered as
// the files written, and read back only while they still are those files.
namespace OpenSaveSharePict {

// Writes the bytes as a new file "<stem>_<n>" in the undo folder and
// remembers it; its path, or empty after telling the user which file failed.
QString WriteSnapshot(const QByteArray& png, const QString& stem, int n);
// The message of a snapshot that could not be written, naming it.
void ReportSnapshotWriteFailure(const QString& name);

// True while the store remembers the file at path as one it wrote.
bool IsRemembered(const QString& path);
// True while the entry at path is still the regular file the store wrote
// there: not a link, the same device, inode, size and modification time.
bool IsAsWritten(const QString& path);
// The file at path no longer counts as written (removed, or found lost).
void ForgetSnapshot(const QString& path);
// No file counts as written (the folder was emptied).
void ForgetAllSnapshots();

// A snapshot read back: its picture, or the file-error code that says why not.
struct SnapshotRead {
    QImage image;
    int error = 0;
};
// The snapshot at path when it is the file written and a picture of
// size x size pixels. It is opened without following a link and without
// waiting for a FIFO.
SnapshotRead ReadSnapshot(const QString& path, int size);

} // namespace OpenSaveSharePict
