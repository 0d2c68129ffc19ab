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

    // The page drawer run apart (see drawPage); empty for tamblorin-pdfpage
    // beside the program's executable.
    static void SetPageDrawer(const QString& program);

    int pageCount() const;
    // The page's crop box in points, or nothing when the page has none.
    std::optional<QSizeF> cropBox(int page) const;
    // Draws the page over the whole picture, flattened on white; false when
    // it could not be drawn within kPageDrawingDeadlineMs. The page drawer
    // draws it in a process of its own, stopped at the deadline; without
    // one that can be started, the page is drawn here, however long it takes.
    bool drawPage(int page, Picture& target) const;

    // Below 2 s, so that opening the document and saying it cannot be read
    // also fit in them.
    static constexpr int kPageDrawingDeadlineMs = 1800;

private:
    PdfReader(std::unique_ptr<QPdfDocument> document, const QString& path);
    std::unique_ptr<QPdfDocument> document_;
    QString path_;
};

} // namespace platform
