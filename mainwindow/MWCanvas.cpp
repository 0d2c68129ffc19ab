// The canvas's background, the commit of an edit, and what the engine reaches
// of the window's controls.
#include "MW.h"

#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "controls/CSliderH.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/NilObjectException.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/UpDownArrows.h"

#include <QLabel>

using namespace OpenSaveSharePict;

void MW::CLS(platform::Graphics& g)
{
    if (BgkTransparentOn) {
        // Drawn at its own size: a smaller canvas shows its top-left part.
        if (const platform::PictureRef checkerboard = TransparentCanvasSizex512())
            g.drawPicture(*checkerboard, 0, 0);
        return;
    }
    g.setForeColor(BgkColor);
    g.fillRect(0, 0, CCnvs_->width(), CCnvs_->height());
}

void MW::CLS()
{
    CCnvs_->setBackdrop(platform::Picture::Create(CCnvs_->width(), CCnvs_->height()));
    platform::Graphics back = BackG();
    CLS(back);
    CLS(CCnvs_->graphics());
}

void MW::CommitShow()
{
    CLS();
    RecomposeResult();
    BackG().drawPicture(platform::Deref(ResultPicture), 0, 0);
}

void MW::CommitStore()
{
    App().SomeThingHasChanged = true;
    UpdateMW();
    StoreForUndo();
}

void MW::CommitEdit()
{
    CommitShow();
    CommitStore();
}

void MW::CommitEditWithPictureCopy()
{
    platform::Deref(CroppedOriginal).graphics().drawPicture(platform::Deref(CurrentPicture), 0, 0);
    CommitEdit();
}

void MW::RedisplayCanvas()
{
    CLS();
    if (ResultPicture)
        BackG().drawPicture(*ResultPicture, 0, 0);
}

// --- The engine's view of the canvas -----------------------------------------

int MW::CanvasWidth() const
{
    return CCnvs_->width();
}

int MW::CanvasHeight() const
{
    return CCnvs_->height();
}

platform::Graphics MW::BackG()
{
    platform::Picture& backdrop = platform::Deref(CCnvs_->backdrop(), "canvas without backdrop");
    platform::Graphics g = backdrop.graphics();
    // Drawing into the backdrop shows at the next paint.
    g.setChangedHook([canvas = CCnvs_] { canvas->update(); });
    return g;
}

platform::Graphics MW::CnvG()
{
    return CCnvs_->graphics();
}

void MW::CanvasSurfaceChanged()
{
    CCnvs_->update();
}

void MW::WipeCanvasSurface()
{
    CCnvs_->repaintFromBackdrop();
}

// --- Swatches and labels --------------------------------------------------------

namespace {

void PaintSwatch(platform::RectangleSwatch* swatch, QRgb c)
{
    swatch->setFillColor(c);
    swatch->setTopLeftColor(0x000000);
    swatch->setBottomRightColor(0x000000);
}

} // namespace

QRgb MW::RPickerColor() const
{
    return RPicker_->fillColor() & 0xFFFFFFu;
}

void MW::SetRPickerColor(QRgb c)
{
    PaintSwatch(RPicker_, c);
}

void MW::SetRPickerMinColor(QRgb c)
{
    PaintSwatch(RPickerMin_, c);
}

void MW::SetRPickerMaxColor(QRgb c)
{
    PaintSwatch(RPickerMax_, c);
}

void MW::SetBGKColor()
{
    constexpr int kSide = 32;
    if (BgkTransparentOn) {
        // A private backdrop: the shared interface picture is never painted into.
        CBgk_->setBackdrop(platform::Picture::Create(kSide, kSide));
        if (const platform::PictureRef checkerboard = Transparent32x32()) {
            platform::Deref(CBgk_->backdrop()).graphics().drawPicture(*checkerboard, 0, 0);
            CBgk_->graphics().drawPicture(*checkerboard, 0, 0);
        }
    } else {
        platform::Picture& backdrop = platform::Deref(CBgk_->backdrop(), "background swatch without backdrop");
        platform::Graphics g = backdrop.graphics();
        g.setForeColor(BgkColor);
        g.fillRect(0, 0, kSide, kSide);
        // The checkerboard left on the swatch's surface would hide the colour.
        CBgk_->repaintFromBackdrop();
    }
    platform::Graphics& own = CBgk_->graphics();
    platform::Graphics back = platform::Deref(CBgk_->backdrop()).graphics();
    for (platform::Graphics* g : {&own, &back}) {
        g->setPenSize(1, 1);
        g->setForeColor(0x7F7F7F);
    }
    own.drawRect(0, 0, kSide, kSide);
    back.drawRect(0, 0, kSide, kSide);
    CBgk_->update();
}

void MW::SetLabelColorText(const QString& text)
{
    LabelColor_->setText(text);
}

void MW::SetLabelToleranceText(const QString& text)
{
    LabelTolerance_->setText(text);
}

void MW::SetLabelSizeXText(const QString& text)
{
    LabelSizeX_->setText(text);
    LabelSizeX_->repaint();
}

void MW::SetLabelSizeYText(const QString& text)
{
    LabelSizeY_->setText(text);
    LabelSizeY_->repaint();
}

// --- The controls' states the engine decides -------------------------------------

platform::PictureRef MW::IconPicture(int icon)
{
    switch (static_cast<ButtonIcon>(icon)) {
    case ButtonIcon::IconeSaveAs: return IconeSaveAs();
    case ButtonIcon::IconeTouch20x20: return IconeTouch20x20();
    case ButtonIcon::IconeUntouch20x20: return IconeUntouch20x20();
    case ButtonIcon::Leave: break;
    }
    return nullptr;
}

void MW::ApplyControls(const ControlStates& states)
{
    QWidget* const controls[kControlCount] = {
        BBPicker_, BBToolMode_, BBShapeKind_, BBVignette_, BBMirror_, BBWork_,
        LabelSizeX_, LabelSizeY_, UDX_, UDY_, BBIndic_, BBEraseMask_, OvalIntant_, OvalPerm_,
        RectColorToChange_, RectSubStitutionColor_, RPickerMin_, RPicker_, RPickerMax_,
        LabelTolerance_, CSliderH1_, BBGo_, BBSaveAs_, BBHasChanged_,
        BBUndo_, BBBlur_, BBInvert_, BBSharper_, BBRedo_, CBgk_, BBGetCrop_};
    for (int k = 0; k < kControlCount; ++k) {
        const ControlState& state = states.rows[k];
        QWidget* control = controls[k];
        if (state.enabled != Setting::Leave)
            control->setEnabled(state.enabled == Setting::On);
        if (state.visible != Setting::Leave)
            control->setVisible(state.visible == Setting::On);
        if (state.icon != ButtonIcon::Leave)
            if (auto* button = qobject_cast<platform::BevelButton*>(control))
                button->setIconPicture(IconPicture(static_cast<int>(state.icon)));
    }
    if (states.redrawWindow)
        content_->repaint();
}
