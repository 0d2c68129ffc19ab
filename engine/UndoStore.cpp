// Every committed state as a pair of snapshot files, and undo and redo.
//
// The snapshots are written losslessly (uncompressed BMP): an undo must give
// back exactly what was there, since the exact-colour tests that follow it
// (exact white and black in the mask, the colour range) depend on it.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"

#include "appstate/AppShared.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace OpenSaveSharePict {
namespace {

const QByteArray kSnapshotFormat = QByteArrayLiteral("bmp");

void ReportSnapshotFailure(const QString& name)
{
    platform::MsgBox(RiravMask::StrSaveTempo + QLatin1Char('\n') + QLatin1Char('(') + name + QLatin1Char(')'));
}

// Writes the picture; on failure tells the user which file and returns false.
// The number of a state undone is reused: whatever has that name now is
// removed and a new file made, so that a FIFO there does not block the write
// and a link there is not written through.
bool WriteSnapshot(const platform::Picture& picture, const QString& path)
{
    QFile::remove(path);
    QFile file(path);
    bool written = false;
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        QImageWriter writer(&file, kSnapshotFormat);
        written = writer.write(picture.image());
        file.close();
        written = written && file.error() == QFileDevice::NoError;
    }
    if (!written)
        ReportSnapshotFailure(QFileInfo(path).fileName());
    return written;
}

// The snapshot at path, or nullptr when it is missing, damaged or not of the
// canvas's size. The files have no extension: the format is not guessed.
PictureRef ReadSnapshot(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    QImageReader reader(path, kSnapshotFormat);
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull() || image.width() != CanvasSize || image.height() != CanvasSize)
        return nullptr;
    return std::make_shared<platform::Picture>(image);
}

template <typename T>
void EndAt(QList<T>& list, int last)
{
    list.resize(last + 1);
}

void SetUndoRedoButtons(int n)
{
    const bool undo = n >= 1;
    const bool redo = n < TempoPathsMask.size() - 1;
    ControlStates states;
    states[Control::BBUndo] = {SettingOf(undo), SettingOf(undo)};
    states[Control::BBRedo] = {SettingOf(redo), SettingOf(redo)};
    MW().ApplyControls(states);
}

// A state that could not be stored: StateIndex goes back to the state before
// it. Its files may be half-written, so the lists end at that state and no
// redo reaches the failed number.
void TakeBackFailedStore(int n)
{
    StateIndex = n - 1;
    EndAt(TempoPathsMask, n - 1);
    EndAt(TempoPathsPict, n - 1);
    EndAt(TempoPathsStates, n - 1);
    EndAt(TempoMirrorHeights, n - 1);
    SetUndoRedoButtons(n - 1);
}

} // namespace

void StoreForUndo()
{
    const platform::Picture& mask = platform::Deref(CurrentMask, "no working mask");
    const platform::Picture& picture = platform::Deref(CurrentPicture, "no working picture");
    CreateTempoFolder();
    if (TempoFolder.isEmpty()) {
        // Nothing is written, so the states stored before stay as they are.
        ReportSnapshotFailure(QStringLiteral("Pellandrie"));
        return;
    }
    const int n = ++StateIndex;
    const QDir folder(TempoFolder);

    const QString maskPath = folder.absoluteFilePath(QStringLiteral("Tamblorin_%1").arg(n));
    const QString picturePath = folder.absoluteFilePath(QStringLiteral("ZarvoPict_%1").arg(n));
    if (!WriteSnapshot(mask, maskPath) || !WriteSnapshot(picture, picturePath)) {
        TakeBackFailedStore(n);
        return;
    }
    EndAt(TempoPathsMask, n);
    EndAt(TempoPathsPict, n);
    EndAt(TempoPathsStates, n);
    EndAt(TempoMirrorHeights, n);
    TempoPathsMask[n] = maskPath;
    TempoPathsPict[n] = picturePath;
    TempoPathsStates[n] = App().SomeThingHasChanged;
    TempoMirrorHeights[n] = LastMirrorHeight;

    SetUndoRedoButtons(n);
}

void RestoreFromUndo(int n)
{
    if (n < 0 || n > TempoPathsMask.size() - 1 || n > TempoPathsPict.size() - 1)
        return;
    if (TempoFolder.isEmpty())
        return;
    // Both files decode before anything changes, so a damaged state leaves the
    // working pictures as they are.
    PictureRef mask = ReadSnapshot(TempoPathsMask[n]);
    PictureRef picture = mask ? ReadSnapshot(TempoPathsPict[n]) : nullptr;
    if (!picture)
        return;

    MainWindowServices& mw = MW();
    mw.CLS();
    CurrentMask = std::move(mask);
    CurrentPicture = std::move(picture);
    // The mirror starts from these copies and the band height: they go back
    // with the state, so a mirror after an undo works on what is shown.
    CroppedOriginal = CurrentPicture->clone();
    CroppedOriginalMask = CurrentMask->clone();
    LastMirrorHeight = TempoMirrorHeights.value(n);
    RecomposeResult();
    mw.BackG().drawPicture(*ResultPicture, 0, 0);
    StateIndex = n;
    App().SomeThingHasChanged = TempoPathsStates.value(n);
    UpdateMW();
    SetUndoRedoButtons(n);
}

} // namespace OpenSaveSharePict
