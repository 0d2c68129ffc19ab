/*
 * Prepares a slider's images: it checks that the loaded pictures are there, merges a picture with
 * its mask into one image, stretches a picture to a given size and draws a ruler line by line.
 * Stretching and drawing treat picture and mask alike, so that the two still match when Drawable
 * merges them.
 */
#include "SliderPictures.h"

#include "platform/core/Graphics.h"
#include "platform/core/NilObjectException.h"

#include <string>

namespace controls {

void RequireAll(const SliderPieces& pieces)
{
    for (const SliderPiece* piece : {&pieces.start, &pieces.middle, &pieces.end, &pieces.pointer,
                                     &pieces.pointerOn}) {
        // The reference is tested first, since isNull can be asked only of a picture that exists.
        if (!piece->picture || piece->picture->isNull()) {
            const std::string message = std::string("The slider picture ") + piece->fileName
                      + " cannot be read from the resources folder";
            throw platform::NilObjectException(message.c_str());
        }
    }
}

QImage Drawable(const platform::Picture& picture)
{
    return picture.composite().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Stretched(const platform::Picture& picture, int width, int height)
{
    // An empty size gives a null image, with nothing scaled.
    if (width <= 0 || height <= 0)
        return QImage();
    platform::Picture stretched(
        picture.image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (const platform::Picture* mask = picture.maskIfAny())
        stretched.setMask(mask->image().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Drawable(stretched);
}

RulerDrawing::RulerDrawing(int width, int height)
    : picture_(qMax(1, width), qMax(1, height))
{
    QImage transparent(picture_.width(), picture_.height(), QImage::Format_RGB32);
    // White in the mask is transparent; the black lines that Line adds later make their own pixels
    // show.
    transparent.fill(0xFFFFFFFFu);
    picture_.setMask(transparent);
}

void RulerDrawing::Line(int x1, int y1, int x2, int y2)
{
    for (platform::Picture* target : {&picture_, &picture_.mask()}) {
        platform::Graphics g = target->graphics();
        g.setForeColor(0x000000);
        g.setPenSize(1, 1);
        g.drawLine(x1, y1, x2, y2);
    }
}

QImage RulerDrawing::Finish() const
{
    return Drawable(picture_);
}

} // namespace controls
