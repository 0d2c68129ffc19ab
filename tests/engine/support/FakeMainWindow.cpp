/*
 * Stands in for the window with two square images and a table of control cells. Drawing and wiping
 * change the images, ApplyControls merges new settings into the cells, and the getters read the
 * merged result.
 */
#include "support/FakeMainWindow.h"

using namespace OpenSaveSharePict;

FakeMainWindow::FakeMainWindow(int heightMax, int canvas)
    : canvas_(canvas)
{
    MWHeightMax = heightMax;
    backdrop = QImage(canvas, canvas, QImage::Format_RGB32);
    backdrop.fill(0xFF808080u);
    surface = QImage(canvas, canvas, QImage::Format_ARGB32);
    surface.fill(0u);
}

void FakeMainWindow::WipeCanvasSurface()
{
    surface.fill(0u);
    ++wipes;
}

void FakeMainWindow::CLS()
{
    // The OR makes the colour opaque whatever alpha BgkColor carries.
    backdrop.fill(BgkTransparentOn ? 0xFFC0C0C0u : (BgkColor | 0xFF000000u));
    surface.fill(0u);
    ++clsCount;
}

void FakeMainWindow::ApplyControls(const ControlStates& states)
{
    // Leave keeps what an earlier call wrote, so calls that set different fields of one control
    // add up.
    for (int i = 0; i < kControlCount; ++i) {
        const ControlState& s = states.rows[i];
        if (s.enabled != Setting::Leave)
            cells_[i].enabled = s.enabled;
        if (s.visible != Setting::Leave)
            cells_[i].visible = s.visible;
        if (s.icon != ButtonIcon::Leave)
            cells_[i].icon = s.icon;
    }
    if (states.redrawWindow)
        ++windowRedraws;
}

Setting FakeMainWindow::visible(Control c) const { return cells_[int(c)].visible; }
Setting FakeMainWindow::enabled(Control c) const { return cells_[int(c)].enabled; }
ButtonIcon FakeMainWindow::icon(Control c) const { return cells_[int(c)].icon; }
void FakeMainWindow::clearControls() { cells_ = {}; windowRedraws = 0; }
