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

// The largest centred square of the fitted picture becomes the crop frame.
// A picture more than C times longer than wide keeps a short side of one
// pixel, so that it still shows and can be framed.
void FitIntoCanvas(int w, int h)
{
    const int c = CanvasSize;
    const double ratio = double(w) / double(h);
    int dW, dH;
    if (ratio >= 1.0) {
        dW = c;
        dH = std::max(1, Int(c / ratio));
        CropSize = dH;
        LTCropX = Int((c - dH) / 2.0);
        LTCropY = Int((c - dH) / 2.0);
        CropXmin = 0;
        CropXmax = c;
        CropYmin = LTCropY;
        CropYmax = LTCropY + dH;
        CropScale = double(w) / c;
    } else {
        dW = std::max(1, Int(c * ratio));
        dH = c;
        CropSize = dW;
        LTCropX = Int((c - dW) / 2.0);
        LTCropY = Int((c - dW) / 2.0);
        CropXmin = LTCropX;
        CropXmax = LTCropX + dW;
        CropYmin = 0;
        CropYmax = c;
        CropScale = double(h) / c;
    }
    RBCropX = LTCropX + CropSize;
    RBCropY = LTCropY + CropSize;
    CropLeft = Int((c - dW) / 2.0);
    CropTop = Int((c - dH) / 2.0);
    CurrentPicture = detail::Resampled(*ThePict, ThePict->image().rect(), dW, dH);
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

    platform::PictureRef first;
    {
        const platform::BusyPointer busy;
        // The earlier file's pictures go first: they would be held during the read.
        ListDimage.reset();
        ListDimage = PicLoader::LoadPictures(file);
        if (ListDimage)
            first = ListDimage->Get(0);
    }
    if (!ListDimage) {
        platform::MsgBox(RiravMask::StrThisKind1 + suffix + RiravMask::StrThisKind2);
        return;
    }
    if (!first) {
        platform::MsgBox(RiravMask::StrCannotReadThisPictureFile);
        return;
    }
    const platform::BusyPointer busy;
    const int w = first->width(), h = first->height();
    // A picture without a mask is opaque: a "bmp" file is read so whatever it holds.
    if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        first->removeMask();
    const platform::Picture* mask = first->maskIfAny();
    if (mask && mask->image().size() != first->image().size())
        mask = nullptr;

    if (mask) {
        ThePict = FlattenedOnWhite(*first);
        TheMask = std::make_shared<platform::Picture>(mask->image());
    } else {
        // An opaque picture is shared as it is, not copied, and its mask is
        // made at the crop's size only: at the picture's, it would cost as
        // much memory as the picture.
        ThePict = std::make_shared<platform::Picture>(first->image());
        TheMask.reset();
    }
    ThePictReduction = ListDimage->reduction;
    FitIntoCanvas(w, h);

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
