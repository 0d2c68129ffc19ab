// Every committed state as a pair of snapshot files, and undo and redo.
//
// The snapshots are lossless PNG files: an undo must give back exactly what
// was there, since the exact-colour tests that follow it (exact white and
// black in the mask, the colour range) depend on it. Most edits change the
// mask alone: a state whose picture is the same as the state's before refers
// to that state's picture file instead of writing it again. A file goes when
// no state refers to it any more, or when the folder is emptied.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"

#include "appstate/AppShared.h"
#include "localisation/RiravMask.h"
#include "platform/core/FastPng.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>

#include <cstring>

namespace OpenSaveSharePict {
namespace {

const QByteArray kSnapshotFormat = QByteArrayLiteral("png");
// The names a snapshot may take when something that is not ours (a folder)
// has the first: "Tamblorin_3", then "Tamblorin_3-1" and so on.
constexpr int kNamesPerSnapshot = 10;

// The picture of the state shown, as its file holds it: the next state refers
// to that file while its picture is the same.
struct ShownPicture {
    QString path;
    QImage image;
};
ShownPicture shown;

void ReportSnapshotFailure(const QString& name)
{
    platform::MsgBox(RiravMask::StrSaveTempo + QLatin1Char('\n') + QLatin1Char('(') + name + QLatin1Char(')'));
}

// Writes a snapshot as a new file "<stem>_<n>" and returns its path; on
// failure tells the user which file and returns an empty path. The number of
// a state undone is reused: whatever has that name now is removed and a new
// file made, so that a FIFO there does not block the write and a link there
// is not written through. What cannot be removed (a folder) is left alone and
// the next name is tried.
QString WriteSnapshot(const QByteArray& png, const QString& stem, int n)
{
    const QString name = QStringLiteral("%1_%2").arg(stem).arg(n);
    const QDir folder(TempoFolder);
    for (int k = 0; k < kNamesPerSnapshot && !png.isEmpty(); ++k) {
        const QString path = folder.absoluteFilePath(k == 0 ? name : name + QStringLiteral("-%1").arg(k));
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const bool written = file.write(png) == png.size() && file.flush();
        file.close();
        if (written && file.error() == QFileDevice::NoError)
            return path;
        QFile::remove(path);
        break;
    }
    ReportSnapshotFailure(name);
    return {};
}

// The snapshot at path, or nullptr when it is missing, damaged or not of the
// canvas's size. The files have no extension: the format is not guessed.
PictureRef ReadSnapshot(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    QImageReader reader(path, kSnapshotFormat);
    reader.setAutoDetectImageFormat(false);
    if (reader.size() != QSize(CanvasSize, CanvasSize))
        return nullptr;
    const QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(CanvasSize, CanvasSize))
        return nullptr;
    return std::make_shared<platform::Picture>(image);
}

bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.format() != b.format() || a.size() != b.size())
        return false;
    const std::size_t rowBytes = (std::size_t(a.width()) * std::size_t(a.depth()) + 7) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
            return false;
    return true;
}

// The file of the state before when state n's picture is still the one it
// holds (and the file is still there); empty when the picture has to be written.
QString SharedPictureFile(const platform::Picture& picture, int n)
{
    const QFileInfo file(shown.path);
    if (n >= 1 && !shown.path.isEmpty() && shown.path == TempoPathsPict.value(n - 1)
        && file.absolutePath() == TempoFolder && file.isFile() && SamePixels(picture.image(), shown.image))
        return shown.path;
    return {};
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

// Drops the states from first on (the redo tail) with every file that no
// state before first refers to: a picture file they share with those stays.
void DropStatesFrom(int first)
{
    QSet<QString> kept, dropped;
    for (int i = 0; i < TempoPathsMask.size(); ++i)
        (i < first ? kept : dropped) << TempoPathsMask[i] << TempoPathsPict.value(i);
    for (const QString& path : dropped - kept)
        if (!path.isEmpty())
            RemoveSnapshot(path);
    EndAt(TempoPathsMask, first - 1);
    EndAt(TempoPathsPict, first - 1);
    EndAt(TempoPathsStates, first - 1);
    EndAt(TempoMirrorHeights, first - 1);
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
    // The redo tail goes first, also when this state cannot be stored: the
    // new files take the names of its files.
    DropStatesFrom(n);
    const QString maskPath = WriteSnapshot(platform::EncodeFastPng(mask.image()), QStringLiteral("Tamblorin"), n);
    QString picturePath = SharedPictureFile(picture, n);
    if (!maskPath.isEmpty() && picturePath.isEmpty()) {
        picturePath = WriteSnapshot(platform::EncodeFastPng(picture.image()), QStringLiteral("ZarvoPict"), n);
        if (picturePath.isEmpty())
            RemoveSnapshot(maskPath); // nothing of the failed state stays
        else
            shown = {picturePath, picture.image().copy()};
    }
    if (maskPath.isEmpty() || picturePath.isEmpty()) {
        StateIndex = n - 1;
        SetUndoRedoButtons(n - 1);
        return;
    }
    TempoPathsMask << maskPath;
    TempoPathsPict << picturePath;
    TempoPathsStates << App().SomeThingHasChanged;
    TempoMirrorHeights << LastMirrorHeight;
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
    shown = {TempoPathsPict[n], CurrentPicture->image().copy()};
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
