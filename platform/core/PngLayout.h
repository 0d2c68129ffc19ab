#pragma once

class QIODevice;

namespace platform {

// What the chunk list of a PNG file tells before anything is decoded.
struct PngLayout {
    int chunks = 0;
    // zTXt and iTXt chunks: the decoder inflates each of them, up to megabytes.
    int compressedTexts = 0;
};

// Walks the chunk headers after the signature up to IEND, the end of the data
// or the first chunk that runs past it, seeking over the chunks' data.
PngLayout ReadPngLayout(QIODevice& device);

} // namespace platform
