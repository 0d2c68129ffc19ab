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
    g.fillRect(0, 0, CCnvs()->width(), CCnvs()->height());
}

void MW::CLS()
{
    CCnvs()->setBackdrop(platform::Picture::Create(CCnvs()->width(), CCnvs()->height()));
    platform::Graphics back = BackG();
    CLS(back);
    CLS(CCnvs()->graphics());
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
    return CCnvs()->width();
}

int MW::CanvasHeight() const
{
    return CCnvs()->height();
}

platform::Graphics MW::BackG()
{
    platform::Picture& backdrop = platform::Deref(CCnvs()->backdrop(), "canvas without backdrop");
    platform::Graphics g = backdrop.graphics();
    // Drawing into the backdrop shows at the next paint.
    g.setChangedHook([canvas = CCnvs()] { canvas->update(); });
    return g;
}

platform::Graphics MW::CnvG()
{
    return CCnvs()->graphics();
}

void MW::CanvasSurfaceChanged()
{
    CCnvs()->update();
}

void MW::WipeCanvasSurface()
{
    CCnvs()->repaintFromBackdrop();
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
    return RPicker()->fillColor() & 0xFFFFFFu;
}

void MW::SetRPickerColor(QRgb c)
{
    PaintSwatch(RPicker(), c);
}

void MW::SetRPickerMinColor(QRgb c)
{
    PaintSwatch(RPickerMin(), c);
}

void MW::SetRPickerMaxColor(QRgb c)
{
    PaintSwatch(RPickerMax(), c);
}

void MW::SetBGKColor()
{
    constexpr int kSide = 32;
    if (BgkTransparentOn) {
        // A private backdrop: the shared interface picture is never painted into.
        CBgk()->setBackdrop(platform::Picture::Create(kSide, kSide));
        if (const platform::PictureRef checkerboard = Transparent32x32()) {
            platform::Deref(CBgk()->backdrop()).graphics().drawPicture(*checkerboard, 0, 0);
            CBgk()->graphics().drawPicture(*checkerboard, 0, 0);
        }
    } else {
        platform::Picture& backdrop = platform::Deref(CBgk()->backdrop(), "background swatch without backdrop");
        platform::Graphics g = backdrop.graphics();
        g.setForeColor(BgkColor);
        g.fillRect(0, 0, kSide, kSide);
        // The checkerboard left on the swatch's surface would hide the colour.
        CBgk()->repaintFromBackdrop();
    }
    platform::Graphics& own = CBgk()->graphics();
    platform::Graphics back = platform::Deref(CBgk()->backdrop()).graphics();
    for (platform::Graphics* g : {&own, &back}) {
        g->setPenSize(1, 1);
        g->setForeColor(0x7F7F7F);
    }
    own.drawRect(0, 0, kSide, kSide);
    back.drawRect(0, 0, kSide, kSide);
    CBgk()->update();
}

void MW::SetLabelColorText(const QString& text)
{
    LabelColor()->setText(text);
}

void MW::SetLabelToleranceText(const QString& text)
{
    LabelTolerance()->setText(text);
}

void MW::SetLabelSizeXText(const QString& text)
{
    LabelSizeX()->setText(text);
    LabelSizeX()->repaint();
}

void MW::SetLabelSizeYText(const QString& text)
{
    LabelSizeY()->setText(text);
    LabelSizeY()->repaint();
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
        BBPicker(), BBToolMode(), BBShapeKind(), BBVignette(), BBMirror(), BBWork(),
        LabelSizeX(), LabelSizeY(), UDX(), UDY(), BBIndic(), BBEraseMask(), OvalIntant(), OvalPerm(),
        RectColorToChange(), RectSubStitutionColor(), RPickerMin(), RPicker(), RPickerMax(),
        LabelTolerance(), CSliderH1(), BBGo(), BBSaveAs(), BBHasChanged(),
        BBUndo(), BBBlur(), BBInvert(), BBSharper(), BBRedo(), CBgk(), BBGetCrop()};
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
        Content()->repaint();
}
