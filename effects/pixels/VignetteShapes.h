#pragma once

#include "platform/core/Graphics.h"

#include <QRgb>

// The vignette pictures in the mask convention: black where the mask stays as
// it is, white where it becomes transparent, greys between for a smooth edge.
// Each routine paints the square 0 .. side - 1 of its context (the preview's
// width), starting with a white fill, so it erases what was there.
namespace VignetteShapes {

// The shape's side or diameter for an aperture factor f (0 .. 1).
int ShapeSide(int side, double f);
// The corner size of the square: f of CurrentRadius percent of 512, the same
// for every preview size, so that on a small preview the corners stay as large.
int CornerSize(double f, int currentRadius);
// The grey of the ring whose box is `ringSize` wide, for a shape of
// `shapeSide` on a preview of `side`: black at the shape's own edge, white at
// the preview's. At full aperture the single ring is white, as every outermost
// ring is.
QRgb RingGrey(int side, int shapeSide, int ringSize);

// A circle of aperture f; smooth (1) fades from black at the aperture's edge
// to white at the preview's edge through one ring per pixel of difference.
void DrawCircle(platform::Graphics& g, int side, double f, int smooth);
// The square with rounded corners of the same rules, corners from currentRadius.
void DrawSquare(platform::Graphics& g, int side, double f, int smooth, int currentRadius);
// Every pixel of the w x h corner of g turned into its complement.
void Invert(platform::Graphics& g, int w, int h);

} // namespace VignetteShapes
