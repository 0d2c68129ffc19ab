#pragma once

// The main window's content as it was designed: the window lays its controls
// out on it, and the effect dialogs, which stand over the window, take the
// same size.
namespace MainWindowDesign {

inline constexpr int Width = 620;
inline constexpr int Height = 650;

} // namespace MainWindowDesign
