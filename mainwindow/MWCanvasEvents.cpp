// The canvas's pointer handlers: the crop phase here, the picker and the
// drawing tools otherwise.
#include "MW.h"

#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/Canvas.h"

using namespace OpenSaveSharePict;

void MW::CCnvs_MouseMove(platform::Canvas&, int x, int y)
{
    if (ModeCropping)
        CropHover(x, y);
}

void MW::CCnvs_MouseEnter(platform::Canvas&)
{
    Inside = true;
}

void MW::CCnvs_MouseExit(platform::Canvas&)
{
    Inside = false;
}

bool MW::CCnvs_MouseDown(platform::Canvas&, int x, int y)
{
    if (ModeCropping)
        return CropPress(x, y);
    return false;
}

void MW::CCnvs_MouseDrag(platform::Canvas&, int x, int y)
{
    if (ModeCropping)
        CropDrag(x, y);
}

void MW::CCnvs_MouseUp(platform::Canvas&, int, int)
{
    if (ModeCropping)
        CropRelease();
}
