#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <functional>

class QPainter;

// The one look of the interface pictures: flat shapes in a few strong colours
// on the dark grey of the main window, drawn on a 32-unit grid.
namespace style {

inline const QColor Background{0x3F, 0x3F, 0x3F};
inline const QColor DialogBackground{0xEF, 0xEF, 0xEF};  // the dialogs' window colour
inline const QColor Ink{0x1E, 0x1E, 0x1E};        // outlines, hands, holes
inline const QColor Light{0xEE, 0xEE, 0xEE};      // the main glyph colour
inline const QColor Grey{0x9A, 0x9A, 0x9A};
inline const QColor Disabled{0x6A, 0x6A, 0x6A};
inline const QColor Blue{0x3D, 0xA5, 0xF4};
inline const QColor Orange{0xFF, 0x9F, 0x1C};
inline const QColor Green{0x4C, 0xC3, 0x8A};
inline const QColor Red{0xF0, 0x52, 0x4F};
inline const QColor Yellow{0xFF, 0xC9, 0x47};
inline const QColor Pink{0xF4, 0x8F, 0xB1};
inline const QColor Purple{0x8E, 0x6C, 0xF0};
inline const QColor CheckerLight{0xF2, 0xF2, 0xF2};
inline const QColor CheckerDark{0xC4, 0xC4, 0xC4};

// A picture of the given size on the window's grey, or fully transparent.
QImage NewIcon(int width, int height, bool transparent = false);

// A new picture painted by draw on the 32-unit grid.
QImage Paint(int width, int height, const std::function<void(QPainter&)>& draw,
             bool transparent = false);

// A painter on image with antialiasing, scaled so that the picture's width is 32 units.
void Prepare(QPainter& painter, const QImage& image);

// Checkerboard cells of the given side, starting with a light cell at rect's corner.
void FillChecker(QPainter& painter, const QRectF& rect, double cell);

// A separable box blur (three passes come close to a Gaussian) on a premultiplied image.
QImage Blurred(const QImage& image, int radius);

// Shapes shared by several pictures, in 32-unit coordinates.
QPainterPath DominoMask(const QRectF& box);          // the carnival mask, eye holes cut out
void DrawDropper(QPainter& painter, QPointF tip, double length, bool outlined);
void DrawEraser(QPainter& painter, QPointF center, const QColor& body, const QColor& sleeve);
// An arc of the ellipse in box with an arrow head at its end (angles in degrees,
// counter-clockwise from three o'clock, as QPainterPath gives them).
void DrawArcArrow(QPainter& painter, const QRectF& box, double startDeg, double spanDeg,
                  double width, const QColor& color);
// Bold text centred in rect; the generator runs with a QGuiApplication for the fonts.
void DrawCenteredText(QPainter& painter, const QRectF& rect, const QString& text,
                      double pixelSize, const QColor& color);

} // namespace style
