// tamblorin-pdfpage <PDF file> <page> <width> <height>
// Draws one page of a PDF document at that size and writes it to the standard
// output (see PdfPageHeader). The program runs it apart so that it can stop a
// page that takes too long to draw.
#include "platform/core/PdfPageDrawing.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPdfDocument>

namespace {

// The largest side asked for; the program's own caps are far below it.
constexpr int kMaxSide = 1 << 15;

int sizeArgument(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value > 0 && value <= kMaxSide ? value : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5)
        return 2;
    bool pageOk = false;
    const int page = arguments[2].toInt(&pageOk);
    const int width = sizeArgument(arguments[3]);
    const int height = sizeArgument(arguments[4]);
    if (!pageOk || page < 0 || width == 0 || height == 0)
        return 2;

    QPdfDocument document;
    if (document.load(arguments[1]) != QPdfDocument::Error::None || page >= document.pageCount())
        return 1;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return 1;
    platform::DrawPdfPage(document, page, image);

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const platform::PdfPageHeader header{quint32(width), quint32(height)};
    if (out.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header)
        return 1;
    const qint64 rowBytes = qint64(width) * 4;
    for (int y = 0; y < height; ++y)
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) != rowBytes)
            return 1;
    return out.flush() ? 0 : 1;
}
