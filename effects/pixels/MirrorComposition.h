#pragma once

#include "platform/core/Picture.h"

#include <QRgb>

// The mirror effect's layout: the picture shrunk into the upper part between
// two side panels, over a band that holds its reflection, flipped top to bottom.
//
//   rows 0 .. U-1:     upper left panel | picture part | upper right panel
//   rows U .. U+B-1:   lower left panel | band         | lower right panel
//
// with panels S wide, the picture part P wide, the band B high.
namespace MirrorComposition {

// What a composition reads.
struct Settings {
    int mirrorHeight = 128;    // the band's height in pixels
    bool squize = true;        // the whole upper part squeezed into the band, else its bottom rows
    double ro = 1.0;           // width / height of the working picture
    int lastMirrorHeight = 0;  // band of the mirror applied before, left out of the source
    QRgb panelColor = 0x7F7F7F;
};

// The four sizes of the layout at scale f, none below 1 pixel.
struct Layout {
    int U = 1; // the upper part's height: the split row, the band's first
    int B = 1; // the band's height
    int P = 1; // the picture part's width
    int S = 1; // each side panel's width
    int Width() const { return S + P + S; }
    int Height() const { return U + B; }
};
Layout LayoutFor(int width, int height, const Settings& settings, double f);

// The six pieces of one composition.
struct Pieces {
    platform::PictureRef Cnvs1;   // picture part, P x U
    platform::PictureRef Cnvs1L;  // upper left panel, S x U
    platform::PictureRef Cnvs1R;  // upper right panel, S x U
    platform::PictureRef Cnvs2;   // band, flipped, P x B
    platform::PictureRef Cnvs2L;  // lower left panel, S x B
    platform::PictureRef Cnvs2R;  // lower right panel, S x B

    bool IsEmpty() const { return !Cnvs1; }
    // Draws the pieces at their places of the layout, the top-left corner at
    // (0, 0) of the image; what falls outside it is cut.
    void DrawInto(QImage& image) const;
};

// Cuts the pieces of `picture` for the settings at scale f; `splitRow`
// receives the band's first row.
Pieces MakePieces(const platform::Picture& picture, const Settings& settings, double f, int& splitRow);
// The pieces put together into a picture of the layout's size.
platform::PictureRef Assemble(const Pieces& pieces);

} // namespace MirrorComposition
