/*
 * Renders one PDF page at the pixel size of the caller's image and flattens it on white, which is
 * all that remains when the render fails.
 */
#include "PdfPageDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>

namespace platform {

void DrawPdfPage(QPdfDocument& document, int page, QImage& image)
{
    const QImage rendered = document.render(page, image.size());
    image.fill(Qt::white);
    if (rendered.isNull())
        return;
    QPainter painter(&image);
    painter.drawImage(0, 0, rendered);
}

} // namespace platform
