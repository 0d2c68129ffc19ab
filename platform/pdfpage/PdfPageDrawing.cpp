#include "PdfPageDrawing.h"

#include "platform/core/PictureFileReader.h"
#include "platform/core/Truncate.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>

namespace platform {

namespace {

// Only the first pages are looked at: the editor uses the first picture, and
// looking at each page of a long document (some 70 us each) would hold the
// drawer for as long as it takes.
constexpr int kMaxPagesLookedAt = 100;

// A picture for a page of that crop box, or a null one when it may not be made.
QImage pagePicture(const QSizeF& box)
{
    const int width = Int(box.width());
    const int height = Int(box.height());
    if (!box.isValid() || box.isEmpty() || !PictureSizeAllowed(width, height))
        return {};
    return QImage(width, height, QImage::Format_RGB32);
}

} // namespace

QImage DrawFirstPdfPage(QPdfDocument& document, const AnnounceWork& announce)
{
    const int pages = qMin(document.pageCount(), kMaxPagesLookedAt);
    for (int page = 0; page < pages; ++page) {
        QImage image = pagePicture(document.pagePointSize(page));
        if (image.isNull())
            continue;
        announce(image.width(), image.height());
        image.fill(Qt::white);
        const QImage rendered = document.render(page, image.size());
        if (!rendered.isNull()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, rendered);
        }
        return image;
    }
    return {};
}

} // namespace platform
