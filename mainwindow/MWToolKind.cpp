// The tool bar's tool controls: the tool-kind selector and its menu, the shape
// and on/off buttons and the size arrows.
#include "MWControls.h"

#include "appstate/InterfacePictures.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ContextMenu.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/UpDownArrows.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using namespace OpenSaveSharePict;

namespace {

const QString kErasePicture = QStringLiteral("erasepicture");
const QString kEraseMask = QStringLiteral("erasemask");
const QString kColorize = QStringLiteral("colorize");

// The selector's picture for a tool kind.
platform::PictureRef KindPicture(int kind)
{
    switch (kind) {
    case 0: return Tools_UnEraser_Icon();
    case 1: return Tools_Eraser_Icon();
    case 2: return IconColorize();
    default: return nullptr;
    }
}

} // namespace

bool MW::BBToolMode_MouseDown(platform::Canvas& c, int, int)
{
    IndicatorModule::StopIndicator();
    // A contextual click goes on to the tool-kind menu.
    return !c.isContextualClick();
}

void MW::BBToolMode_ConstructContextualMenu(platform::Canvas&, QMenu& base, int, int)
{
    platform::ContextMenu::Append(base, RiravMask::StrModeErasePicture, kErasePicture,
                                  Tools_Eraser_Icon());
    platform::ContextMenu::Append(base, RiravMask::StrModeEraseMask, kEraseMask,
                                  Tools_UnEraser_Icon());
    platform::ContextMenu::Append(base, RiravMask::StrModePainting, kColorize, IconColorize());
}

void MW::BBToolMode_ContextualMenuAction(platform::Canvas&, QAction& item)
{
    const QString tag = platform::ContextMenu::Tag(item);
    if (tag == kErasePicture) {
        controls_->BBToolMode->setBackdrop(KindPicture(1));
        ModeEraser = 1;
    } else if (tag == kEraseMask) {
        controls_->BBToolMode->setBackdrop(KindPicture(0));
        ModeEraser = 0;
    } else if (tag == kColorize) {
        if (!SubstitutionColorDefined)
            PickUpAColor();
        if (SubstitutionColorDefined)
            ModeEraser = 2;
        // Without a substitution colour the kind stays and shows again.
        controls_->BBToolMode->setBackdrop(KindPicture(ModeEraser));
    }
}

void MW::BBShapeKind_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    ModeShape = ModeShape + 1 > 2 ? 0 : ModeShape + 1;
    SetBBShape();
}

void MW::BBWork_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    WorkOn = !WorkOn;
    PickerOn = false;
    // A segment under way is abandoned.
    TraitStart = false;
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::Arrow);
    controls_->RPicker->setVisible(ColorsToMaskInited);
    SetBBWork();
    if (WorkOn) {
        MouseWorkIsFree = true;
        controls_->TimerPicker->start();
    } else {
        // The timer stops itself at its next tick.
        controls_->CCnvs->repaintFromBackdrop();
    }
}

void MW::StepToolSize(int& size, bool up, int canvasSide)
{
    IndicatorModule::StopIndicator();
    // The fast step is a twentieth of the canvas, added in real arithmetic.
    const double step = ShiftOn ? canvasSide / 20.0 : 1.0;
    if (up)
        size = std::min(platform::Int(size + step), OpenSaveSharePict::CanvasSize);
    else
        size = std::max(platform::Int(size - step), 1);
    ShowToolSize();
}

void MW::UDX_Up(platform::UpDownArrows&)
{
    StepToolSize(ToolSizeX, true, controls_->CCnvs->width());
}

void MW::UDX_Down(platform::UpDownArrows&)
{
    StepToolSize(ToolSizeX, false, controls_->CCnvs->width());
}

void MW::UDY_Up(platform::UpDownArrows&)
{
    StepToolSize(ToolSizeY, true, controls_->CCnvs->height());
}

void MW::UDY_Down(platform::UpDownArrows&)
{
    StepToolSize(ToolSizeY, false, controls_->CCnvs->height());
}
