#pragma once

#include <QtGlobal>

class QImage;
class QPdfDocument;

namespace platform {

// What the page drawer found in a document: the outcome it writes before the
// picture (see ChildPictureHeader).
enum class PdfDrawerOutcome : quint32 {
    Drawn,
    NoPage, // no page among those looked at could be drawn
    Locked, // the document asks for a password
    NotOpened, // not a PDF document that can be opened
};

// The first page that can be drawn among the document's first pages, one
// pixel per point of its crop box, flattened on white; null when there is none.
QImage DrawFirstPdfPage(QPdfDocument& document);

} // namespace platform
