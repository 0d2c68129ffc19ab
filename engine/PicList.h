#pragma once

#include "platform/core/Picture.h"

#include <QString>
#include <vector>

// The pictures read from one file, in file order, each with its mask where
// the file gives one, and the kind of reader that filled the list ("JPEG",
// "TIFF", "PNG", "BMP", "GIF", "PDF", "QuickTime" or "Icon").
// Pictures are shared, never redrawn: a list holds references.
class PicList {
public:
    using PictureRef = platform::PictureRef;

    explicit PicList(const QString& type);

    int Count() const;
    // Appends a reference to the picture; nullptr is ignored.
    void Add(PictureRef picture);
    // The picture at a 0-based index, or nullptr outside 0 .. Count() - 1.
    PictureRef Get(int index) const;
    int MaxWidth() const;
    int MaxHeight() const;
    int MinHeight() const;
    int MinWidth() const;
    // Appends a picture of the given one's colours carrying the mask, cut or
    // padded (opaque) to the picture's size. Nothing is appended when either
    // is missing. Later changes to the arguments do not reach the entry.
    void addPictureAndMask(const PictureRef& picture, const PictureRef& mask);

    QString type;
    // Each side of a pixel of the pictures in pixels of the file: above 1 when
    // the file was decoded smaller to stay within the caps.
    int reduction = 1;

protected:
    std::vector<PictureRef> pictures;
};
