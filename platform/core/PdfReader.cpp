#include "PdfReader.h"

#include <QPainter>
#include <QPdfDocument>

namespace platform {

PdfReader::PdfReader(std::unique_ptr<QPdfDocument> document)
    : document_(std::move(document))
{
}

PdfReader::~PdfReader() = default;

std::unique_ptr<PdfReader> PdfReader::Open(const QString& path, bool* locked)
{
    auto document = std::make_unique<QPdfDocument>();
    const QPdfDocument::Error error = document->load(path);
    if (locked)
        *locked = error == QPdfDocument::Error::IncorrectPassword;
    if (error != QPdfDocument::Error::None)
        return nullptr;
    return std::unique_ptr<PdfReader>(new PdfReader(std::move(document)));
}

int PdfReader::pageCount() const
{
    return document_->pageCount();
}

std::optional<QSizeF> PdfReader::cropBox(int page) const
{
    const QSizeF size = document_->pagePointSize(page);
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

void PdfReader::drawPage(int page, Picture& target) const
{
    const QImage rendered = document_->render(page, target.image().size());
    QImage& image = target.image();
    image.fill(Qt::white);
    if (rendered.isNull())
        return;
    QPainter painter(&image);
    painter.drawImage(0, 0, rendered);
}

} // namespace platform
