// Which main-window controls are shown and enabled, from the editing state.
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"

#include "appstate/AppShared.h"
#include "platform/core/Truncate.h"

#include <initializer_list>

namespace OpenSaveSharePict {
namespace {

// Overwrites both settings of each listed row, even with Leave; icons stay untouched.
void Set(ControlStates& states, std::initializer_list<Control> controls, Setting visible, Setting enabled)
{
    for (Control c : controls) {
        states[c].visible = visible;
        states[c].enabled = enabled;
    }
}

// The editing tools, shown and enabled with a picture, hidden and disabled without.
constexpr std::initializer_list<Control> kTools = {
    Control::BBPicker, Control::BBToolMode, Control::BBShapeKind, Control::BBWork,
    Control::UDX, Control::UDY, Control::BBGo, Control::BBBlur, Control::BBInvert,
    Control::BBSharper};
// Controls whose shown state alone follows the picture.
constexpr std::initializer_list<Control> kShownOnly = {
    Control::BBVignette, Control::BBMirror, Control::LabelSizeX, Control::LabelSizeY,
    Control::BBIndic, Control::BBEraseMask, Control::OvalIntant, Control::OvalPerm,
    Control::RectColorToChange, Control::RectSubStitutionColor, Control::LabelTolerance,
    Control::CSliderH1};
// Besides a picture, these need an initialised colour range to be shown.
constexpr std::initializer_list<Control> kRangeSwatches = {
    Control::RPickerMin, Control::RPicker, Control::RPickerMax};

} // namespace

// Reads the editing state and changes none of it; UpdateMW hands the table to the window. Rows not
// written here stay at Leave.
ControlStates ComputeControlStates()
{
    using enum Setting;
    ControlStates states;
    if (PictureInMemory) {
        Set(states, kTools, On, On);
        Set(states, kShownOnly, On, Leave);
        Set(states, kRangeSwatches, SettingOf(ColorsToMaskInited), Leave);
        states[Control::BBSaveAs] = {On, On, ButtonIcon::IconeSaveAs};
        states[Control::BBHasChanged] = {On, Leave,
            App().SomeThingHasChanged ? ButtonIcon::IconeTouch20x20 : ButtonIcon::IconeUntouch20x20};
        // The undo store sets the button's enabled state; its own test is >= 1.
        states[Control::BBUndo].visible = SettingOf(StateIndex > 1 || App().SomeThingHasChanged);
    } else {
        Set(states, kTools, Off, Off);
        Set(states, kShownOnly, Off, Leave);
        Set(states, kRangeSwatches, Off, Leave);
        // BBRedo and CBgk are written in this branch alone; with a picture their rows stay at
        // Leave, so UpdateMW does not bring them back by itself.
        Set(states, {Control::BBUndo, Control::BBRedo, Control::CBgk}, Off, Off);
        states[Control::BBSaveAs].visible = Off;
        states[Control::BBHasChanged].visible = Off;
        states.redrawWindow = true;
    }
    // Set after the branch because it follows ModeCropping whether or not a picture is in memory.
    states[Control::BBGetCrop] = {SettingOf(ModeCropping), SettingOf(ModeCropping)};
    return states;
}

void UpdateMW()
{
    const ControlStates states = ComputeControlStates();
    // Both flags follow the picture on every call, so a caller that wants another value must set
    // it after UpdateMW, as StartUp does.
    SubstitutionColorDefined = PictureInMemory;
    if (!PictureInMemory)
        ColorToChangeDefined = false;
    MW().ApplyControls(states);
}

// Needs a registered window and the tool globals already set, since labels and outline are both
// taken from them.
void ShowToolSize()
{
    MainWindowServices& mw = MW();
    mw.SetLabelSizeXText(QStringLiteral("Dx=%1 pixels").arg(ToolSizeX));
    mw.SetLabelSizeYText(QStringLiteral("Dy=%1 pixels").arg(ToolSizeY));
    // Wiped before drawing, so outlines of earlier sizes do not pile up.
    mw.WipeCanvasSurface();
    platform::Graphics g = mw.CnvG();
    g.setForeColor(0x7F7F7F);
    g.setPenSize(1, 1);
    // Centres the outline: a canvas of 512 and a size of 20 give 256 - 10 = 246. Halving as
    // doubles keeps the .5 of odd sizes until Int is applied.
    const int x0 = platform::Int(mw.CanvasWidth() / 2.0 - ToolSizeX / 2.0);
    const int y0 = platform::Int(mw.CanvasHeight() / 2.0 - ToolSizeY / 2.0);
    // Shapes 0 and 1 share the oval; a value other than 0, 1 or 2 draws no outline.
    if (ModeShape == 2)
        g.drawRect(x0, y0, ToolSizeX, ToolSizeY);
    else if (ModeShape == 0 || ModeShape == 1)
        g.drawOval(x0, y0, ToolSizeX, ToolSizeY);
    mw.CanvasSurfaceChanged();
}

} // namespace OpenSaveSharePict
