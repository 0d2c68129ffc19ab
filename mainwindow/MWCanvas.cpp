// The canvas's background, the commit of an edit, and what the engine reaches
// of the window's controls.
#include "MWControls.h"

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

// With no checkerboard picture g is left as it was. In the plain case g keeps BgkColor as its
// drawing colour afterwards.
void MW::CLS(platform::Graphics& g)
{
    if (BgkTransparentOn) {
        // Drawn at its own size: a smaller canvas shows its top-left part.
        if (const platform::PictureRef checkerboard = TransparentCanvasSizex512())
            g.drawPicture(*checkerboard, 0, 0);
        return;
    }
    g.setForeColor(BgkColor);
    g.fillRect(0, 0, controls_->CCnvs->width(), controls_->CCnvs->height());
}

// Gives the canvas a new backdrop of its present size, then paints the background on both the
// backdrop and the visible surface. The picture shown before is gone, so callers draw the result
// again.
void MW::CLS()
{
    platform::Canvas& canvas = *controls_->CCnvs;
    canvas.setBackdrop(platform::Picture::Create(canvas.width(), canvas.height()));
    // Fetched after setBackdrop, because a Graphics belongs to the picture it came from; one taken
    // earlier would paint into the replaced backdrop.
    platform::Graphics back = BackG();
    CLS(back);
    CLS(canvas.graphics());
}

// The result is drawn last, since CLS has just replaced the backdrop. A result picture must exist
// after RecomposeResult, whereas RedisplayCanvas accepts having none.
void MW::CommitShow()
{
    CLS();
    RecomposeResult();
    BackG().drawPicture(platform::Deref(ResultPicture), 0, 0);
}

// Marks the document as changed and stores the undo step. CommitEdit runs it after CommitShow, so
// the result has been recomposed by then.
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
    // Copies the pixels into the existing CroppedOriginal at its top-left corner without resizing
    // it, so both pictures must exist. Edits that touch only the mask use plain CommitEdit and
    // leave this copy alone.
    platform::Deref(CroppedOriginal).graphics().drawPicture(platform::Deref(CurrentPicture), 0, 0);
    CommitEdit();
}

// Neither recomposes nor marks a change nor stores an undo step, so it suits a change of
// background. With no result yet, the bare background stays.
void MW::RedisplayCanvas()
{
    CLS();
    if (ResultPicture)
        BackG().drawPicture(*ResultPicture, 0, 0);
}

// --- The engine's view of the canvas -----------------------------------------

int MW::CanvasWidth() const
{
    return controls_->CCnvs->width();
}

int MW::CanvasHeight() const
{
    return controls_->CCnvs->height();
}

// Gives access to the backdrop the canvas has now; ask again after CLS, which replaces it. The
// hook holds a plain pointer to the canvas, so the returned Graphics must not be used once the
// canvas is gone.
platform::Graphics MW::BackG()
{
    platform::Picture& backdrop = platform::Deref(controls_->CCnvs->backdrop(), "canvas without backdrop");
    platform::Graphics g = backdrop.graphics();
    // Drawing into the backdrop shows at the next paint.
    g.setChangedHook([canvas = controls_->CCnvs] { canvas->update(); });
    return g;
}

platform::Graphics MW::CnvG()
{
    // Draws on the surface above the backdrop, where the overlays go; WipeCanvasSurface removes
    // what was drawn here.
    return controls_->CCnvs->graphics();
}

void MW::CanvasSurfaceChanged()
{
    // Only queues a paint, so several calls before the next event-loop turn cost one repaint.
    controls_->CCnvs->update();
}

void MW::WipeCanvasSurface()
{
    controls_->CCnvs->repaintFromBackdrop();
}

platform::ProgressBarAdaptor& MW::PBMask()
{
    return *controls_->PBMask;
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
    // Drops the top byte so the value compares equal to plain 0xRRGGBB colours: 0xFF336699 becomes
    // 0x336699.
    return controls_->RPicker->fillColor() & 0xFFFFFFu;
}

void MW::SetRPickerColor(QRgb c)
{
    PaintSwatch(controls_->RPicker, c);
}

void MW::SetRPickerMinColor(QRgb c)
{
    PaintSwatch(controls_->RPickerMin, c);
}

void MW::SetRPickerMaxColor(QRgb c)
{
    PaintSwatch(controls_->RPickerMax, c);
}

// Paints the swatch on both its backdrop and its surface, so that a later repaint from the
// backdrop shows the same picture, frame included.
void MW::SetBGKColor()
{
    constexpr int kSide = 32;
    platform::Canvas& swatch = *controls_->CBgk;
    if (BgkTransparentOn) {
        // A private backdrop: the shared interface picture is never painted into.
        swatch.setBackdrop(platform::Picture::Create(kSide, kSide));
        if (const platform::PictureRef checkerboard = Transparent32x32()) {
            platform::Deref(swatch.backdrop()).graphics().drawPicture(*checkerboard, 0, 0);
            swatch.graphics().drawPicture(*checkerboard, 0, 0);
        }
    } else {
        // This branch paints into the backdrop already there, so the swatch must have been given
        // one before the first plain colour.
        platform::Picture& backdrop = platform::Deref(swatch.backdrop(), "background swatch without backdrop");
        platform::Graphics g = backdrop.graphics();
        g.setForeColor(BgkColor);
        g.fillRect(0, 0, kSide, kSide);
        // The checkerboard left on the swatch's surface would hide the colour.
        swatch.repaintFromBackdrop();
    }
    platform::Graphics& own = swatch.graphics();
    // Taken after the branches because the transparent one swaps the backdrop. The frame also has
    // to come last, or the fill would cover its edge.
    platform::Graphics back = platform::Deref(swatch.backdrop()).graphics();
    for (platform::Graphics* g : {&own, &back}) {
        g->setPenSize(1, 1);
        g->setForeColor(0x7F7F7F);
    }
    own.drawRect(0, 0, kSide, kSide);
    back.drawRect(0, 0, kSide, kSide);
    swatch.update();
}

void MW::SetLabelColorText(const QString& text)
{
    controls_->LabelColor->setText(text);
}

void MW::SetLabelToleranceText(const QString& text)
{
    controls_->LabelTolerance->setText(text);
}

void MW::SetLabelSizeXText(const QString& text)
{
    controls_->LabelSizeX->setText(text);
    // Paints at once instead of waiting for the event loop, so the new number shows even while the
    // caller keeps the loop busy.
    controls_->LabelSizeX->repaint();
}

void MW::SetLabelSizeYText(const QString& text)
{
    controls_->LabelSizeY->setText(text);
    controls_->LabelSizeY->repaint();
}

// --- The controls' states the engine decides -------------------------------------

platform::PictureRef MW::IconPicture(int icon)
{
    // Leave and values outside the enumeration fall through to a null picture; ApplyControls
    // filters out Leave before calling.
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
    const Controls& ui = *controls_;
    // The position in this array is the row number in states.rows: row 0 is BBPicker, row 6
    // LabelSizeX. The order must match the engine's numbering, and a missing entry would leave a
    // null pointer at the end for the loop to use.
    QWidget* const controls[kControlCount] = {
        ui.BBPicker, ui.BBToolMode, ui.BBShapeKind, ui.BBVignette, ui.BBMirror, ui.BBWork,
        ui.LabelSizeX, ui.LabelSizeY, ui.UDX, ui.UDY, ui.BBIndic, ui.BBEraseMask, ui.OvalIntant, ui.OvalPerm,
        ui.RectColorToChange, ui.RectSubStitutionColor, ui.RPickerMin, ui.RPicker, ui.RPickerMax,
        ui.LabelTolerance, ui.CSliderH1, ui.BBGo, ui.BBSaveAs, ui.BBHasChanged,
        ui.BBUndo, ui.BBBlur, ui.BBInvert, ui.BBSharper, ui.BBRedo, ui.CBgk, ui.BBGetCrop};
    for (int k = 0; k < kControlCount; ++k) {
        const ControlState& state = states.rows[k];
        QWidget* control = controls[k];
        // Each setting is independent: Leave keeps the control as it is, so a row may show a
        // control without touching its enabled state. An icon on a row that is not a BevelButton
        // is ignored.
        if (state.enabled != Setting::Leave)
            control->setEnabled(state.enabled == Setting::On);
        if (state.visible != Setting::Leave)
            control->setVisible(state.visible == Setting::On);
        if (state.icon != ButtonIcon::Leave)
            if (auto* button = qobject_cast<platform::BevelButton*>(control))
                button->setIconPicture(IconPicture(static_cast<int>(state.icon)));
    }
    // Done once, after the last row, and immediately, so the window shows all the new states
    // together.
    if (states.redrawWindow)
        ui.content->repaint();
}
