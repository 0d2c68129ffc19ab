// tamblorin-pdfpage --lifetime <seconds> <PDF file>
// Opens a PDF document and draws its first page that can be drawn, then writes
// what it found and the page to the standard output (see ChildMessage). The
// program runs it apart, within a budget that grows with the page it
// announces, so that it can stop a document that takes too long to open or to
// draw, whatever its page tree or its pages hold.
#include "platform/core/PdfReader.h"
#include "platform/pdfpage/PdfPageDrawing.h"

#include <QPdfDocument>

int main(int argc, char* argv[])
{
    using platform::PdfDrawerOutcome;
    return platform::RunChild(argc, argv, [](const QString& file, const platform::AnnounceWork& announce)
                                              -> platform::ChildAnswer {
        QPdfDocument document;
        switch (document.load(file)) {
        case QPdfDocument::Error::None:
            break;
        case QPdfDocument::Error::IncorrectPassword:
            return {quint32(PdfDrawerOutcome::Locked), {}};
        default:
            return {quint32(PdfDrawerOutcome::NotOpened), {}};
        }
        QImage page = platform::DrawFirstPdfPage(document, announce);
        const auto outcome = page.isNull() ? PdfDrawerOutcome::NoPage : PdfDrawerOutcome::Drawn;
        return {quint32(outcome), std::move(page)};
    });
}
