#pragma once

#include "localisation/RiravMask.h"

class QWidget;

// Puts one text of the language routine on a window: the window's title, or
// the label text, button caption or help tag of its child of that name. A
// name the window does not hold is skipped, so a dialog that does not have all
// its controls yet still takes the rest.
void ApplyWindowText(QWidget& window, const RiravMask::WindowText& text);
// All texts of an editor window, in table order.
void ApplyWindowTexts(QWidget& window, RiravMask::EditorWindow which);
