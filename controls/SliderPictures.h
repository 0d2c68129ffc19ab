#pragma once

#include "platform/core/Picture.h"

#include <QImage>

namespace controls {

// One interface picture a slider draws, with the file it comes from for the
// message when it is missing.
struct SliderPiece {
    platform::PictureRef picture;
    const char* fileName;
};

// The pictures of one slider: the track's two caps and middle master, and the
// pointer plain and highlighted.
struct SliderPieces {
    SliderPiece start, middle, end, pointer, pointerOn;
};

// Raises NilObjectException naming the first piece that is missing.
void RequireAll(const SliderPieces& pieces);

// A picture with its mask, ready to be drawn as it is.
QImage Drawable(const platform::Picture& picture);

// The whole of a picture and, the same way, of its mask, stretched to w x h.
QImage Stretched(const platform::Picture& picture, int width, int height);

// The ruler: black one-pixel lines on a picture whose mask is transparent
// everywhere else, so only the lines show over the track.
class RulerDrawing {
public:
    RulerDrawing(int width, int height);
    // A line drawn on the picture and on its mask, with the pen hanging right and down.
    void Line(int x1, int y1, int x2, int y2);
    QImage Finish() const;

private:
    platform::Picture picture_;
};

} // namespace controls
