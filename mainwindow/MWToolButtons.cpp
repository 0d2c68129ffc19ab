// The tool bar's tool controls: what the engine's resets show on them, and
// their handlers. The picker, the drawing tools, the tool-size arrows and the
// colour swatches act through these handlers.
#include "MWControls.h"

#include "appstate/InterfacePictures.h"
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
        controls_->BBToolMode->setBackdrop(Tools_UnEraser_Icon());
        break;
    case 1:
        controls_->BBToolMode->setBackdrop(Tools_Eraser_Icon());
        break;
    case 2:
        // Paint mode needs a substitution colour; without one the tool erases
        // the picture and the selector keeps its picture.
        if (!SubstitutionColorDefined)
            PickUpAColor();
        if (SubstitutionColorDefined)
            controls_->BBToolMode->setBackdrop(IconColorize());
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
    case 0: controls_->BBShapeKind->setIconPicture(XTools_Line_Icon32x32()); break;
    case 1: controls_->BBShapeKind->setIconPicture(XTools_ShapeOval_Icon32x32()); break;
    case 2: controls_->BBShapeKind->setIconPicture(XTools_ShapeRectangle_Icon32x32()); break;
    default: break;
    }
}

void MW::SetBBWork()
{
    controls_->BBWork->setIconPicture(WorkOn ? Tools_DoWorkOn_Icon32x32() : Tools_DoWorkOff_Icon32x32());
}
