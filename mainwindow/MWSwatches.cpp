// The colour swatches: the read-out of the range swatches, the background
// swatch, the colour to change and the substitution colour with the button
// that replaces one by the other, and the generic swatch painter.
#include "MWControls.h"

#include "appstate/InterfacePictures.h"
#include "effects/WChooseColor.h"
#include "mainwindow/ColorText.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>

using namespace OpenSaveSharePict;

namespace {

constexpr int kSwatchSide = 32;

// The system colour dialog with `initial` preselected and no prompt; empty
// when the user cancels.
std::optional<QRgb> SelectColor(QWidget* parent, QRgb initial)
{
    const QColor chosen = QColorDialog::getColor(QColor(initial), parent, QString());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.rgb() & 0xFFFFFFu;
}

} // namespace

// --- Range swatches ------------------------------------------------------------

void MW::RPicker_MouseMove(platform::RectangleSwatch& r, int, int)
{
    controls_->LabelColor->setText(ColorText(r.fillColor()));
}

void MW::RPicker_MouseExit(platform::RectangleSwatch&)
{
    controls_->LabelColor->setText(QString());
}

void MW::RPickerMax_MouseMove(platform::RectangleSwatch& r, int x, int y)
{
    RPicker_MouseMove(r, x, y);
}

void MW::RPickerMax_MouseExit(platform::RectangleSwatch& r)
{
    RPicker_MouseExit(r);
}

void MW::RPickerMin_MouseMove(platform::RectangleSwatch& r, int x, int y)
{
    RPicker_MouseMove(r, x, y);
}

void MW::RPickerMin_MouseExit(platform::RectangleSwatch& r)
{
    RPicker_MouseExit(r);
}

// --- Background --------------------------------------------------------------

bool MW::CBgk_MouseDown(platform::Canvas&, int, int)
{
    IndicatorModule::StopIndicator();
    if (const std::optional<QRgb> chosen = SelectColor(this, BgkColor)) {
        BgkColor = *chosen;
        BgkTransparentOn = false;
    } else {
        // A cancel brings the checkerboard back and keeps the colour.
        BgkTransparentOn = true;
    }
    SetBGKColor();
    // Only the display changes: no undo step, no unsaved change.
    RedisplayCanvas();
    SetDragColor();
    return false;
}

// --- Colour to change and substitution colour ---------------------------------

void MW::ShowIndicIcon()
{
    const bool ready = ColorToChangeDefined && SubstitutionColorDefined;
    controls_->BBIndic->setIconPicture(ready ? ArrowDownOrange32x32() : ArrowDownOrange32x32Disabled());
}

void MW::AskSwatchColor(platform::RectangleSwatch& swatch, const QString& prompt, bool& defined,
                        bool& waitingForThis, bool& waitingForOther)
{
    WChooseColor& ask = WChooseColor::Instance();
    ask.PBTransparent()->setEnabled(false);
    ask.PBTransparent()->setVisible(false);
    ask.LabelColorType()->setText(prompt);
    ask.ShowModal();
    if (!ask.IsOk)
        return;
    if (ask.Rep == WChooseColor::Arbitrary) {
        if (const std::optional<QRgb> chosen = SelectColor(this, 0x000000)) {
            swatch.setFillColor(*chosen);
            swatch.setTopLeftColor(0x000000);
            swatch.setBottomRightColor(0x000000);
        }
        // Confirmed or cancelled, the swatch's colour now counts as chosen.
        defined = true;
        ShowIndicIcon();
        return;
    }
    // Picked in the picture: the colour comes with the next pick.
    waitingForThis = true;
    waitingForOther = false;
    PickerOnSteps();
}

bool MW::RectColorToChange_MouseDown(platform::RectangleSwatch&, int, int)
{
    AskSwatchColor(*controls_->RectColorToChange, RiravMask::StrSelectColorToChange, ColorToChangeDefined,
                   WaitingForColorToChange, WaitingForSubstitutionColor);
    return false;
}

bool MW::RectSubStitutionColor_MouseDown(platform::RectangleSwatch&, int, int)
{
    PickUpAColor();
    return false;
}

void MW::PickUpAColor()
{
    AskSwatchColor(*controls_->RectSubStitutionColor, RiravMask::StrSubstitutionColorChoice,
                   SubstitutionColorDefined, WaitingForSubstitutionColor, WaitingForColorToChange);
}

void MW::BBIndic_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    if (!(SubstitutionColorDefined && ColorToChangeDefined))
        return;
    const QRgb from = controls_->RectColorToChange->fillColor() & 0xFFFFFFu;
    SetRPickerColor(from);
    // The range around the colour to change, also before any pick.
    const bool picked = ColorsToMaskInited;
    ColorsToMaskInited = true;
    SetTolerance();
    ColorsToMaskInited = picked;

    // The whole picture: the rectangle walk covers every pixel.
    const int shape = ModeShape;
    ModeShape = 2;
    RunEngine([this, from] {
        platform::Graphics g = platform::Deref(CurrentPicture).graphics();
        const int w = controls_->CCnvs->width(), h = controls_->CCnvs->height();
        ChangeColor(g, from, SubstitutionColor(), platform::Int(w / 2.0), platform::Int(h / 2.0),
                    w, h);
    });
    ModeShape = shape;
    PickerOffSteps();
    CommitEditWithPictureCopy();
}

// --- The generic swatch painter -----------------------------------------------

void MW::SetRectColor(bool transparent, QRgb c, platform::Canvas& cnv)
{
    if (!cnv.backdrop())
        cnv.setBackdrop(platform::Picture::Create(kSwatchSide, kSwatchSide));
    platform::Graphics back = cnv.backdrop()->graphics();
    platform::Graphics& own = cnv.graphics();
    if (transparent) {
        if (const platform::PictureRef checkerboard = Transparent32x32()) {
            back.drawPicture(*checkerboard, 0, 0);
            own.drawPicture(*checkerboard, 0, 0);
        }
    } else {
        for (platform::Graphics* g : {&back, &own}) {
            g->setForeColor(c);
            g->fillRect(0, 0, kSwatchSide, kSwatchSide);
        }
    }
    for (platform::Graphics* g : {&back, &own}) {
        g->setForeColor(0x000000);
        g->drawRect(0, 0, kSwatchSide, kSwatchSide);
    }
    // The mirror dialog keeps its side-panel colour here and reads it back.
    own.setForeColor(c);
    cnv.update();
}
