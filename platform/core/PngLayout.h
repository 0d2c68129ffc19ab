#pragma once

class QIODevice;

namespace platform {

// What the chunk list of a PNG file tells before anything is decoded.
struct PngLayout {
    int chunks = 0;
    // zTXt and iTXt chunks: the decoder inflates each of them, up to megabytes.
    int compressedTexts = 0;
    // From the header chunk, when the file starts with one: 0 grey, 2 RGB,
    // 3 palette, 4 grey and alpha, 6 RGBA.
    int colourType = -1;
    int bitDepth = 0;
    // A tRNS chunk before the picture data: a transparent colour, or the
    // opacity of palette entries (the decoder ignores one that comes later).
    bool transparency = false;
};

// Walks the chunk headers after the signature up to IEND, the end of the data
// or the first chunk that runs past it, seeking over the chunks' data.
PngLayout ReadPngLayout(QIODevice& device);

} // namespace platform
