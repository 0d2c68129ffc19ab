// From a picture file to the working picture: the open command, the reading
// step that fits the file's first picture into the canvas, and the validation
// of the crop.
#include "engine/DocumentServices.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/PicLoader.h"
#include "engine/Resample.h"

#include "appstate/AppShared.h"
#include "localisation/RiravBasic.h"
#include "localisation/RiravMask.h"
#include "platform/core/BusyPointer.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/OpenCancel.h"
#include "platform/core/OpenWork.h"
#include "platform/core/Truncate.h"

#include <QPainter>
#include <algorithm>

namespace OpenSaveSharePict {
namespace {

using platform::Int;

// The last field of the path split at "."; the whole path when it holds none.
QString PathSuffix(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.mid(dot + 1);
}

platform::PictureRef OpaqueMask(int w, int h)
{
    auto mask = std::make_shared<platform::Picture>(w, h);
    mask->image().fill(0xFF000000u);
    return mask;
}

// The picture drawn on white where its mask makes it transparent. It is
// composed and drawn a band of rows at a time: a composite of the whole
// picture would cost as much memory again as the picture.
platform::PictureRef FlattenedOnWhite(const platform::Picture& picture)
{
    constexpr int kBandRows = 64;
    const int w = picture.width(), h = picture.height();
    auto flat = platform::Picture::Create(w, h);
    const platform::Picture& mask = *picture.maskIfAny();
    QImage band(w, std::min(h, kBandRows), QImage::Format_ARGB32);
    QPainter painter(&flat->image());
    for (int top = 0; top < h; top += kBandRows) {
        const int rows = std::min(kBandRows, h - top);
        for (int y = 0; y < rows; ++y) {
            const QRgb* colour = picture.constScanLine(top + y);
            const QRgb* grey = mask.constScanLine(top + y);
            auto* out = reinterpret_cast<QRgb*>(band.scanLine(y));
            for (int x = 0; x < w; ++x)
                out[x] = (colour[x] & 0x00FFFFFFu) | (QRgb(255 - qGray(grey[x])) << 24);
        }
        painter.drawImage(QPoint(0, top), band, QRect(0, 0, w, rows));
    }
    return flat;
}

void SetBackgroundSwatch(bool on)
{
    ControlStates states;
    states[Control::CBgk] = {SettingOf(on), SettingOf(on)};
    MW().ApplyControls(states);
}

// Where the fitted picture lies on the canvas and its first crop frame.
struct CanvasFit {
    int dW = 0, dH = 0;
    int cropSize = 0, ltX = 0, ltY = 0;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int left = 0, top = 0;
    double scale = 1.0;
};

// The largest centred square of the fitted picture becomes the crop frame.
// A picture more than C times longer than wide keeps a short side of one
// pixel, so that it still shows and can be framed.
CanvasFit FitOf(int w, int h, int c)
{
    CanvasFit fit;
    const double ratio = double(w) / double(h);
    if (ratio >= 1.0) {
        fit.dW = c;
        fit.dH = std::max(1, Int(c / ratio));
        fit.cropSize = fit.dH;
        fit.ltX = Int((c - fit.dH) / 2.0);
        fit.ltY = Int((c - fit.dH) / 2.0);
        fit.xMin = 0;
        fit.xMax = c;
        fit.yMin = fit.ltY;
        fit.yMax = fit.ltY + fit.dH;
        fit.scale = double(w) / c;
    } else {
        fit.dW = std::max(1, Int(c * ratio));
        fit.dH = c;
        fit.cropSize = fit.dW;
        fit.ltX = Int((c - fit.dW) / 2.0);
        fit.ltY = Int((c - fit.dW) / 2.0);
        fit.xMin = fit.ltX;
        fit.xMax = fit.ltX + fit.dW;
        fit.yMin = 0;
        fit.yMax = c;
        fit.scale = double(h) / c;
    }
    fit.left = Int((c - fit.dW) / 2.0);
    fit.top = Int((c - fit.dH) / 2.0);
    return fit;
}

void ApplyFit(const CanvasFit& fit)
{
    CropSize = fit.cropSize;
    LTCropX = fit.ltX;
    LTCropY = fit.ltY;
    CropXmin = fit.xMin;
    CropXmax = fit.xMax;
    CropYmin = fit.yMin;
    CropYmax = fit.yMax;
    CropScale = fit.scale;
    RBCropX = LTCropX + CropSize;
    RBCropY = LTCropY + CropSize;
    CropLeft = fit.left;
    CropTop = fit.top;
}

// What reading a file gives before the window shows it: the list, and for
// its first picture the crop sources and the fitted copy. Made on the open's
// thread; it touches nothing of the editing state.
struct ReadFile {
    PicLoader::PicListRef list; // nullptr when no reader got anything
    platform::PictureRef pict, mask, fitted;
    CanvasFit fit;
};

void PrepareFirstPicture(ReadFile& read, const QString& suffix, int c)
{
    const platform::PictureRef first = read.list->Get(0);
    if (!first)
        return;
    const int w = first->width(), h = first->height();
    // A picture without a mask is opaque: a "bmp" file is read so whatever it holds.
    if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        first->removeMask();
    const platform::Picture* mask = first->maskIfAny();
    if (mask && mask->image().size() != first->image().size())
        mask = nullptr;

    if (mask) {
        read.pict = FlattenedOnWhite(*first);
        read.mask = std::make_shared<platform::Picture>(mask->image());
    } else {
        // An opaque picture is shared as it is, not copied, and its mask is
        // made at the crop's size only: at the picture's, it would cost as
        // much memory as the picture.
        read.pict = std::make_shared<platform::Picture>(first->image());
    }
    read.fit = FitOf(w, h, c);
    read.fitted = detail::Resampled(*read.pict, read.pict->image().rect(), read.fit.dW, read.fit.dH);
}

// The decoding and the fitting run on the open's thread while the window
// answers; the icon family, which needs the window's thread, comes after.
// nullptr when the user cancelled.
std::shared_ptr<ReadFile> Read(const QFileInfo& file, const QString& suffix)
{
    const platform::BusyPointer busy;
    auto read = std::make_shared<ReadFile>();
    const int c = CanvasSize;
    const bool finished = platform::RunOpenWork(
        file.fileName(), [read, path = file.absoluteFilePath(), suffix, c] {
            read->list = PicLoader::ReadPictures(QFileInfo(path));
            if (read->list && !platform::OpenCancelled())
                PrepareFirstPicture(*read, suffix, c);
        });
    if (!finished)
        return nullptr;
    if (!read->list) {
        read->list = PicLoader::GetFileIcon(file);
        if (read->list)
            PrepareFirstPicture(*read, suffix, c);
    }
    return read;
}

// The frame in picture pixels, kept inside the picture with a side of at
// least one pixel, so that the crop always has a picture to work on.
QRect CropSquareInPicture(int w, int h)
{
    LTCropX = Int((LTCropX - CropLeft) * CropScale);
    LTCropY = Int((LTCropY - CropTop) * CropScale);
    CropSize = Int(CropSize * CropScale);
    CropSize = std::clamp(CropSize, 1, std::max(1, std::min(w, h)));
    LTCropX = std::clamp(LTCropX, 0, std::max(0, w - CropSize));
    LTCropY = std::clamp(LTCropY, 0, std::max(0, h - CropSize));
    return QRect(LTCropX, LTCropY, CropSize, CropSize);
}

void ResetTools()
{
    ColorsToMaskInited = false;
    PictureInMemory = true;
    PickerOn = false;
    ResetToolDefaults();
}

} // namespace

void LoadAndCrop()
{
    if (App().ICanClose && !App().ICanClose())
        return;
    Init();
    const QString path = Doc().ChoosePictureFile();
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists())
        return;
    ShowAndCrop(file);
    // Also for a file that could not be read: it stays findable in the menu.
    Doc().AddRecent(file.absoluteFilePath());
    if (App().WritePreferences)
        App().WritePreferences();
}

void ShowAndCrop(const QFileInfo& file)
{
    PictFileShortName = RiravBasic::GetNameWithoutExtension(file.fileName());
    Doc().SetTitle(App().AppFullName + QStringLiteral(" [") + file.fileName() + QLatin1Char(']'));
    const QString suffix = PathSuffix(file.absoluteFilePath());

    // The earlier file's pictures go first: they would be held during the read.
    ListDimage.reset();
    const std::shared_ptr<ReadFile> read = Read(file, suffix);
    // Cancelled: left as after a file that gives no picture, without a word.
    if (!read)
        return;
    ListDimage = read->list;
    if (!ListDimage) {
        platform::MsgBox(RiravMask::StrThisKind1 + suffix + RiravMask::StrThisKind2);
        return;
    }
    if (!read->pict) {
        platform::MsgBox(RiravMask::StrCannotReadThisPictureFile);
        return;
    }
    const platform::BusyPointer busy;
    ThePict = read->pict;
    TheMask = read->mask;
    ThePictReduction = ListDimage->reduction;
    ApplyFit(read->fit);
    CurrentPicture = read->fitted;

    SetBackgroundSwatch(false);
    ModeCropping = true;
    MainWindowServices& mw = MW();
    mw.BgkTransparentOn = false;
    mw.BgkColor = 0xFFFFFF;
    mw.CLS();

    DragSelect = -1;
    DrawCropRect();
    LastMirrorHeight = 0;
    Doc().SetMirrorSubstitutionColorDefined(false);
    UpdateMW();
}

void GetCroppedPicture()
{
    const platform::Picture& pict = platform::Deref(ThePict, "no picture to crop");
    ModeCropping = false;
    const QRect square = CropSquareInPicture(pict.width(), pict.height());

    const int c = CanvasSize;
    CurrentPicture = detail::Resampled(pict, square, c, c);
    CroppedOriginal = CurrentPicture->clone();
    CroppedOriginalMask = TheMask ? detail::Resampled(*TheMask, square, c, c) : OpaqueMask(c, c);
    CurrentMask = CroppedOriginalMask->clone();
    // Nothing reads the opened file's pictures after the crop: a large photo
    // no longer holds its memory for the whole session.
    ThePict.reset();
    TheMask.reset();
    ListDimage.reset();

    App().SomeThingHasChanged = false;
    ResultPicture = platform::Picture::Create(c, c);
    MainWindowServices& mw = MW();
    mw.BgkTransparentOn = true;
    TraitStart = false;
    mw.CLS();
    RecomposeResult();
    mw.BackG().drawPicture(*ResultPicture, 0, 0);
    SetBackgroundSwatch(true);

    ResetTools();
    Tolerance = 5;
    Doc().SetToleranceSliderValue(Tolerance);
    SetTolerance();

    StateIndex = -1;
    UpdateMW();
    BlurrHits = 0;
    SharperHits = 0;
    StoreForUndo();
}

} // namespace OpenSaveSharePict
