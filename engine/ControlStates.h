#pragma once

#include <array>
#include <cstdint>

// The main-window controls whose shown and enabled states the engine decides,
// as data: the engine fills a ControlStates table and the window applies it.
// Every cell has a "leave as it is" value, so a table can write a few rows and
// keep the others (the undo store sets only the undo and redo buttons).
namespace OpenSaveSharePict {

enum class Control : std::uint8_t {
    BBPicker, BBToolMode, BBShapeKind, BBVignette, BBMirror, BBWork,
    LabelSizeX, LabelSizeY, UDX, UDY, BBIndic, BBEraseMask, OvalIntant, OvalPerm,
    RectColorToChange, RectSubStitutionColor, RPickerMin, RPicker, RPickerMax,
    LabelTolerance, CSliderH1, BBGo, BBSaveAs, BBHasChanged, BBUndo, BBBlur,
    BBInvert, BBSharper, BBRedo, CBgk, BBGetCrop,
    Count
};
constexpr int kControlCount = static_cast<int>(Control::Count);

// A shown or enabled state: written off, written on, or left as it is.
enum class Setting : std::uint8_t { Leave, Off, On };
constexpr Setting SettingOf(bool on) { return on ? Setting::On : Setting::Off; }

// The interface pictures the engine puts on buttons.
enum class ButtonIcon : std::uint8_t { Leave, IconeSaveAs, IconeTouch20x20, IconeUntouch20x20 };

struct ControlState {
    Setting visible = Setting::Leave;
    Setting enabled = Setting::Leave;
    ButtonIcon icon = ButtonIcon::Leave;
    bool operator==(const ControlState&) const = default;
};

struct ControlStates {
    std::array<ControlState, kControlCount> rows{};
    // Redraw the whole window at once after the settings.
    bool redrawWindow = false;

    ControlState& operator[](Control c) { return rows[static_cast<int>(c)]; }
    const ControlState& operator[](Control c) const { return rows[static_cast<int>(c)]; }
};

} // namespace OpenSaveSharePict
