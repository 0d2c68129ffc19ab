/*
 * Leaves the reading of a PDF to a helper program and translates the outcome number and image it
 * sends back into a FirstPage, which starts as NoPicture and changes only on a definite answer.
 */
#include "PdfReader.h"

#include "ChildPicture.h"
#include "PictureFileReader.h"

namespace platform {

namespace {

QString& pageDrawerSet()
{
    static QString program;
    return program;
}

} // namespace

PdfReader::FirstPage PdfReader::ReadFirstPage(const QString& path)
{
    HelperJob job;
    job.program = HelperProgram(pageDrawerSet(), QStringLiteral("tamblorin-pdfpage"));
    job.role = "The PDF page drawer";
    job.lost = "PDF documents cannot be read.";
    job.file = path;
    job.budgetForAnnounced = PageBudgetMs;
    const ChildPicture drawn = RunHelper(job);
    FirstPage page;
    // Nothing is drawn here instead, whatever stopped the drawer: a page
    // could hold the program for good.
    if (drawn.status != ChildPicture::Status::Done)
        return page;
    switch (PdfDrawerOutcome(drawn.outcome)) {
    case PdfDrawerOutcome::Drawn:
        // A drawer that reports success with a null image leaves NoPicture standing, so
        // Outcome::Drawn always comes with a picture.
        if (!drawn.image.isNull()) {
            page.outcome = Outcome::Drawn;
            page.picture = std::make_shared<Picture>(ToPictureFormat(drawn.image));
        }
        break;
    case PdfDrawerOutcome::NotOpened:
        page.outcome = Outcome::NotADocument;
        break;
    // Both keep the default NoPicture; so does a number outside the enum, which matches no case.
    case PdfDrawerOutcome::NoPage:
    case PdfDrawerOutcome::Locked:
        break;
    }
    return page;
}

void PdfReader::SetPageDrawer(const QString& program)
{
    pageDrawerSet() = program;
}

qint64 PdfReader::PageBudgetMs(qint64 pixels)
{
    return HelperBudgetMs(kDrawMsPerMegapixel, pixels);
}

} // namespace platform
