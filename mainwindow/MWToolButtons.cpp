// The tool bar's tool controls: what the engine's resets show on them, and
// their handlers. The picker, the drawing tools, the tool-size arrows and the
// colour swatches act through these handlers.
#include "MW.h"

#include "app/base/InterfacePictures.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/UpDownArrows.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QTimer>

using namespace OpenSaveSharePict;

void MW::SetToolMode()
{
    switch (ModeEraser) {
    case 0:
        BBToolMode_->setBackdrop(Tools_UnEraser_Icon());
        break;
    case 1:
        BBToolMode_->setBackdrop(Tools_Eraser_Icon());
        break;
    case 2:
        // Paint mode needs a substitution colour; without one the tool erases
        // the picture and the selector keeps its picture.
        if (SubstitutionColorDefined)
            BBToolMode_->setBackdrop(IconColorize());
        else
            ModeEraser = 1;
        break;
    default:
        break;
    }
}

void MW::SetBBShape()
{
    switch (ModeShape) {
    case 0: BBShapeKind_->setIconPicture(XTools_Line_Icon32x32()); break;
    case 1: BBShapeKind_->setIconPicture(XTools_ShapeOval_Icon32x32()); break;
    case 2: BBShapeKind_->setIconPicture(XTools_ShapeRectangle_Icon32x32()); break;
    default: break;
    }
}

void MW::SetBBWork()
{
    BBWork_->setIconPicture(WorkOn ? Tools_DoWorkOn_Icon32x32() : Tools_DoWorkOff_Icon32x32());
}

// The tick redraws the pointer overlays while the picker or the tool is on,
// and stops the timer once neither is. It never runs while an engine routine
// yields to the event loop.
void MW::TimerPicker_Action(QTimer& timer)
{
    if (EngineBusy())
        return;
    if (!(PickerOn || WorkOn))
        timer.stop();
}

void MW::BBPicker_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
}

bool MW::CBgk_MouseDown(platform::Canvas&, int, int)
{
    IndicatorModule::StopIndicator();
    return false;
}

void MW::BBShapeKind_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
}

bool MW::BBToolMode_MouseDown(platform::Canvas& c, int, int)
{
    IndicatorModule::StopIndicator();
    // A contextual click goes on to the tool-kind menu.
    return !c.isContextualClick();
}

void MW::BBToolMode_ConstructContextualMenu(platform::Canvas&, QMenu&, int, int) {}

void MW::BBToolMode_ContextualMenuAction(platform::Canvas&, QAction&) {}

void MW::BBWork_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
}

void MW::UDX_Down(platform::UpDownArrows&)
{
    IndicatorModule::StopIndicator();
}

void MW::UDX_Up(platform::UpDownArrows&)
{
    IndicatorModule::StopIndicator();
}

void MW::UDY_Up(platform::UpDownArrows&)
{
    IndicatorModule::StopIndicator();
}

void MW::UDY_Down(platform::UpDownArrows&)
{
    IndicatorModule::StopIndicator();
}

void MW::BBIndic_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
}

bool MW::RectColorToChange_MouseDown(platform::RectangleSwatch&, int, int)
{
    return false;
}

bool MW::RectSubStitutionColor_MouseDown(platform::RectangleSwatch&, int, int)
{
    return false;
}

void MW::RPicker_MouseMove(platform::RectangleSwatch&, int, int) {}
void MW::RPicker_MouseExit(platform::RectangleSwatch&) {}
void MW::RPickerMax_MouseMove(platform::RectangleSwatch&, int, int) {}
void MW::RPickerMax_MouseExit(platform::RectangleSwatch&) {}
void MW::RPickerMin_MouseMove(platform::RectangleSwatch&, int, int) {}
void MW::RPickerMin_MouseExit(platform::RectangleSwatch&) {}
