// tamblorin-pdfpage <PDF file>
// Opens a PDF document and draws its first page that can be drawn, then writes
// what it found and the page to the standard output (see ChildPictureHeader).
// The program runs it apart so that it can stop a document that takes too
// long to open or to draw, whatever its page tree or its pages hold.
#include "platform/core/ChildPicture.h"
#include "platform/core/PdfPageDrawing.h"

#include <QCoreApplication>
#include <QImage>
#include <QPdfDocument>

int main(int argc, char* argv[])
{
    platform::LimitChildLifetime();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2)
        return 2;

    using platform::PdfDrawerOutcome;
    const auto answer = [](PdfDrawerOutcome outcome, const QImage& page = {}) {
        return platform::WriteChildPicture(quint32(outcome), page) ? 0 : 1;
    };
    QPdfDocument document;
    switch (document.load(arguments[1])) {
    case QPdfDocument::Error::None:
        break;
    case QPdfDocument::Error::IncorrectPassword:
        return answer(PdfDrawerOutcome::Locked);
    default:
        return answer(PdfDrawerOutcome::NotOpened);
    }
    const QImage page = platform::DrawFirstPdfPage(document);
    return page.isNull() ? answer(PdfDrawerOutcome::NoPage) : answer(PdfDrawerOutcome::Drawn, page);
}
