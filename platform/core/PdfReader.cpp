#include "PdfReader.h"

#include "ChildPicture.h"
#include "PdfPageDrawing.h"

#include <QFileInfo>
#include <QtDebug>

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
    const QString drawer = HelperProgram(pageDrawerSet(), QStringLiteral("tamblorin-pdfpage"));
    const ChildPicture drawn = RunPictureChild(drawer, {QFileInfo(path).absoluteFilePath()});
    FirstPage page;
    if (drawn.status == ChildPicture::Status::NotStarted) {
        // Nothing is drawn here instead: a page could hold the program for good.
        qWarning().noquote() << "The PDF page drawer" << drawer
                             << "cannot be started: PDF documents cannot be read.";
        return page;
    }
    if (drawn.status != ChildPicture::Status::Done)
        return page;
    switch (PdfDrawerOutcome(drawn.outcome)) {
    case PdfDrawerOutcome::Drawn:
        if (!drawn.image.isNull()) {
            page.outcome = Outcome::Drawn;
            page.picture = std::make_shared<Picture>(ToPictureFormat(drawn.image));
        }
        break;
    case PdfDrawerOutcome::NotOpened:
        page.outcome = Outcome::NotADocument;
        break;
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

} // namespace platform
