// Every committed state as a pair of snapshot files, and undo and redo.
//
// The snapshots are lossless PNG files: an undo must give back exactly what
// was there, since the exact-colour tests that follow it (exact white and
// black in the mask, the colour range) depend on it. Most edits change the
// mask alone: a state whose picture is the same as the state's before refers
// to that state's picture file instead of writing it again. A file goes when
// no state refers to it any more, or when the folder is emptied.
//
// The folder lives in the temporary folder, where anything may happen to a
// file: a state whose files are found gone or replaced is told once, by the
// restore that cannot read it or by the buttons when they find it lost, and
// undo and redo step over it from then on. The state shown keeps
// copies of its pictures and writes its files again when they are lost.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/SnapshotFiles.h"

#include "appstate/AppShared.h"
#include "appstate/FileErrorCodes.h"
#include "platform/core/FastPng.h"
#include "platform/core/NilObjectException.h"

#include <QFileDevice>
#include <QSet>

#include <cstring>

namespace OpenSaveSharePict {
namespace {

const QString kMaskStem = QStringLiteral("Tamblorin");
const QString kPictureStem = QStringLiteral("ZarvoPict");

// The state shown, as its files hold it: the next state refers to its picture
// file while its picture is the same, and its files are written again from it
// when they are lost.
struct ShownState {
    int n = -1;
    QImage picture, mask;
};
ShownState shown;

bool HasState(int n)
{
    return n >= 0 && n < TempoPathsMask.size() && n < TempoPathsPict.size();
}

// Both files of state n are still the ones the store wrote.
bool IsRestorable(int n)
{
    return HasState(n) && IsAsWritten(TempoPathsMask[n]) && IsAsWritten(TempoPathsPict[n]);
}

// State n was found lost by an earlier restore.
bool IsKnownLost(int n)
{
    return !IsRemembered(TempoPathsMask[n]) || !IsRemembered(TempoPathsPict[n]);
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

// The picture file of the state before when state n's picture is still the
// one it holds and the file is still the one written; empty when the picture
// has to be written.
QString SharedPictureFile(const platform::Picture& picture, int n)
{
    if (n >= 1 && shown.n == n - 1 && HasState(n - 1) && IsAsWritten(TempoPathsPict[n - 1])
        && SamePixels(picture.image(), shown.picture))
        return TempoPathsPict[n - 1];
    return {};
}

template <typename T>
void EndAt(QList<T>& list, int last)
{
    list.resize(last + 1);
}

void TellFileError(const QString& path, int code)
{
    if (App().AfficheFileError)
        App().AfficheFileError(path, code);
}

// True when a state from `from` on, going by step, can still be restored. The
// files found lost on the way to it are forgotten, and the first is kept in
// lost: its states are stepped over from now on.
bool Reachable(int from, int step, QString& lost)
{
    for (int i = from; HasState(i); i += step) {
        if (IsRestorable(i))
            return true;
        for (const QString& path : {TempoPathsMask[i], TempoPathsPict[i]})
            if (IsRemembered(path) && !IsAsWritten(path)) {
                if (lost.isEmpty())
                    lost = path;
                ForgetSnapshot(path);
            }
    }
    return false;
}

// The buttons offer what can still be restored. A file found lost on the way
// is told, unless the user was just told of another.
void SetUndoRedoButtons(bool tellLoss = true)
{
    QString lost;
    const bool undo = Reachable(StateIndex - 1, -1, lost);
    const bool redo = Reachable(StateIndex + 1, 1, lost);
    ControlStates states;
    states[Control::BBUndo] = {SettingOf(undo), SettingOf(undo)};
    states[Control::BBRedo] = {SettingOf(redo), SettingOf(redo)};
    MW().ApplyControls(states);
    if (tellLoss && !lost.isEmpty())
        TellFileError(lost, FileError::FileNotFound);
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

// A file of the state shown that is lost is written again from the copies of
// what it holds, under the state's own number, so that the edits to come and
// the steps away from it can come back to it.
void WriteAgainWhenLost(QString& path, const QImage& image, const QString& stem, int n)
{
    if (IsAsWritten(path))
        return;
    const QString again = WriteSnapshot(platform::EncodeFastPng(image), stem, n);
    if (!again.isEmpty())
        path = again;
}

void KeepShownStateRestorable()
{
    const int n = StateIndex;
    if (shown.n != n || !HasState(n))
        return;
    WriteAgainWhenLost(TempoPathsMask[n], shown.mask, kMaskStem, n);
    WriteAgainWhenLost(TempoPathsPict[n], shown.picture, kPictureStem, n);
}

// A restore that could not read the file at path: the user is told which, the
// state shown stays restorable and the buttons say what can still be reached.
void ReportUnreadableSnapshot(const QString& path, int code)
{
    TellFileError(path, code);
    // Not the file written, or no picture in it: its states are lost. A file
    // that could not be opened for want of memory or rights is tried again.
    if (code == FileError::FileNotFound || code == QFileDevice::ReadError)
        ForgetSnapshot(path);
    KeepShownStateRestorable();
    SetUndoRedoButtons(false);
}

} // namespace

void StoreForUndo()
{
    const platform::Picture& mask = platform::Deref(CurrentMask, "no working mask");
    const platform::Picture& picture = platform::Deref(CurrentPicture, "no working picture");
    CreateTempoFolder();
    if (TempoFolder.isEmpty()) {
        // Nothing is written, so the states stored before stay as they are.
        ReportSnapshotWriteFailure(QStringLiteral("Pellandrie"));
        return;
    }
    KeepShownStateRestorable();
    const int n = ++StateIndex;
    // The redo tail goes first, also when this state cannot be stored: the
    // new files take the names of its files.
    DropStatesFrom(n);
    const QString maskPath = WriteSnapshot(platform::EncodeFastPng(mask.image()), kMaskStem, n);
    QString picturePath = SharedPictureFile(picture, n);
    const bool shared = !picturePath.isEmpty();
    if (!maskPath.isEmpty() && !shared) {
        picturePath = WriteSnapshot(platform::EncodeFastPng(picture.image()), kPictureStem, n);
        if (picturePath.isEmpty())
            RemoveSnapshot(maskPath); // nothing of the failed state stays
    }
    if (maskPath.isEmpty() || picturePath.isEmpty()) {
        StateIndex = n - 1;
        SetUndoRedoButtons();
        return;
    }
    TempoPathsMask << maskPath;
    TempoPathsPict << picturePath;
    TempoPathsStates << App().SomeThingHasChanged;
    TempoMirrorHeights << LastMirrorHeight;
    shown = {n, shared ? shown.picture : picture.image().copy(), mask.image().copy()};
    SetUndoRedoButtons();
}

void RestoreFromUndo(int n)
{
    if (!HasState(n) || TempoFolder.isEmpty())
        return;
    // Undo and redo step over the states already found lost.
    const int step = n < StateIndex ? -1 : 1;
    while (n != StateIndex && HasState(n) && IsKnownLost(n))
        n += step;
    if (!HasState(n))
        return;
    // Both files decode before anything changes, so a lost state leaves the
    // working pictures as they are.
    const SnapshotRead mask = ReadSnapshot(TempoPathsMask[n], CanvasSize);
    const SnapshotRead picture = mask.error ? SnapshotRead{} : ReadSnapshot(TempoPathsPict[n], CanvasSize);
    if (mask.error || picture.error) {
        ReportUnreadableSnapshot(mask.error ? TempoPathsMask[n] : TempoPathsPict[n],
                                 mask.error ? mask.error : picture.error);
        return;
    }

    KeepShownStateRestorable();
    MainWindowServices& mw = MW();
    mw.CLS();
    CurrentMask = std::make_shared<platform::Picture>(mask.image);
    CurrentPicture = std::make_shared<platform::Picture>(picture.image);
    shown = {n, CurrentPicture->image().copy(), CurrentMask->image().copy()};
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
    SetUndoRedoButtons();
}

} // namespace OpenSaveSharePict
