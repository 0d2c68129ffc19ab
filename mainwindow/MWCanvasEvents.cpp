// The canvas's pointer handlers: the crop phase here, the picker and the
// drawing tools otherwise.
#include "MWControls.h"

#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/Canvas.h"

using namespace OpenSaveSharePict;

void MW::CCnvs_MouseMove(platform::Canvas&, int x, int y)
{
    // The read-outs follow the pointer in both phases. The overlays are drawn only outside
    // cropping and while Inside says the pointer is over the canvas.
    ShowReadOuts(x, y);
    if (ModeCropping)
        CropHover(x, y);
    else if (Inside)
        DrawOverlays();
}

void MW::CCnvs_MouseEnter(platform::Canvas&)
{
    PointerEntered();
}

void MW::CCnvs_MouseExit(platform::Canvas&)
{
    PointerLeft();
}

bool MW::CCnvs_MouseDown(platform::Canvas& c, int x, int y)
{
    // The crop phase takes the press entirely, so no tool or picker acts on it; drag and release
    // test the same flag.
    if (ModeCropping)
        return CropPress(x, y);
    return ToolPress(c, x, y);
}

void MW::CCnvs_MouseDrag(platform::Canvas&, int x, int y)
{
    if (ModeCropping)
        CropDrag(x, y);
    else
        ToolDrag(x, y);
}

void MW::CCnvs_MouseUp(platform::Canvas&, int, int)
{
    if (ModeCropping)
        CropRelease();
    else
        ToolRelease();
}
