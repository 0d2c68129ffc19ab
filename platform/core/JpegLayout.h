#pragma once

#include <QtGlobal>

namespace platform {

// What the marker segments of a JPEG file tell before anything is decoded:
// the frame, and how many scans the decoder would go through and at what cost.
struct JpegLayout {
    bool frame = false;  // a start-of-frame segment was found
    int width = 0;
    int height = 0;
    int scans = 0;       // start-of-scan markers before the end of the picture
    // The coefficient buffer the decoder keeps for a picture of several scans.
    qint64 bufferedBytes = 0;
    // Blocks the decoder walks through, summed over every scan.
    qint64 scanBlocks = 0;
};

// Walks the segments from the start-of-image marker to the end-of-image marker
// (or the end of the data, or the first malformed segment), skipping the
// entropy-coded data of each scan. Never reads beyond size.
JpegLayout ReadJpegLayout(const uchar* data, qint64 size);

} // namespace platform
