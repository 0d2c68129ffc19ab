#pragma once

#include <QtGlobal>

class QImage;
class QPdfDocument;

namespace platform {

// Draws the page over the whole of image, flattened on white.
void DrawPdfPage(QPdfDocument& document, int page, QImage& image);

// What the page drawer writes to its standard output: this header, then the
// picture's rows of width RGB32 pixels, top to bottom.
struct PdfPageHeader {
    quint32 width;
    quint32 height;
};

} // namespace platform
