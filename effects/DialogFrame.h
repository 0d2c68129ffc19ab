#pragma once

#include <QRgb>

class QDialog;
class QPushButton;
class QRect;

namespace platform {
class Canvas;
} // namespace platform

// What the vignette and mirror dialogs share of their frame and rows.
namespace DialogFrame {

// A movable modal dialog of the given design size without close, minimise or
// maximise buttons, on its own background colour.
void SetUp(QDialog& dialog, int width, int height, QRgb background);
// Places the dialog: its content at (left, top), width x height, fixed.
void Place(QDialog& dialog, int left, int top, int width, int height);
// The left edge that centres a window of this width on the primary screen.
int CentredLeft(int width);
// OK and Cancel at the row 20 pixels above the bottom, OK 20 from the left,
// Cancel 20 from the right, both of the push-button height with the current
// language's captions (the design ones stand before the first language).
void PlaceOkCancel(QDialog& dialog, QPushButton& ok, QPushButton& cancel);
// A push button of the design geometry that never answers Return unless it is
// the default one.
QPushButton* PushButton(QDialog& dialog, const char* name, const char* caption, int left, int top,
                        bool isDefault);

// The controls both effect dialogs create first, in this order: OK, Cancel and
// the 512 x 512 preview canvas at their design places.
struct Controls {
    QPushButton* ok;
    QPushButton* cancel;
    platform::Canvas* preview;
};
Controls CreateOkCancelAndPreview(QDialog& dialog);

// Lays the dialog over the main window: the content's width, height and top,
// centred across the screen, with OK and Cancel on their row.
void LayOver(QDialog& dialog, const QRect& content, QPushButton& ok, QPushButton& cancel);

} // namespace DialogFrame
