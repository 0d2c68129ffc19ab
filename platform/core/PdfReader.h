#pragma once

#include "Picture.h"

#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class QPdfDocument;

namespace platform {

// A PDF document opened for drawing its pages. Pages count from 0.
class PdfReader {
public:
    // Nothing when the file is not a PDF document that can be opened; then
    // locked, when given, tells a document that asks for a password.
    static std::unique_ptr<PdfReader> Open(const QString& path, bool* locked = nullptr);
    ~PdfReader();

    int pageCount() const;
    // The page's crop box in points, or nothing when the page has none.
    std::optional<QSizeF> cropBox(int page) const;
    // Draws the page over the whole picture, flattened on white.
    void drawPage(int page, Picture& target) const;

private:
    explicit PdfReader(std::unique_ptr<QPdfDocument> document);
    std::unique_ptr<QPdfDocument> document_;
};

} // namespace platform
