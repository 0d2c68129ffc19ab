#pragma once

#include "Picture.h"

#include <QString>

namespace platform {

// PDF documents. Everything done with one, from opening it to drawing its
// page, is done by the page drawer, tamblorin-pdfpage, a process of its own
// stopped at kChildDeadlineMs: a document whose page tree loops, or whose page
// takes minutes to draw, costs no more than that.
class PdfReader {
public:
    enum class Outcome {
        Drawn,
        // A document that gives no picture: no page that can be drawn, a
        // password asked for, too slow to open or to draw, or no page drawer
        // that can be started.
        NoPicture,
        NotADocument, // the drawer could not open it as a PDF document
    };
    struct FirstPage {
        Outcome outcome = Outcome::NoPicture;
        PictureRef picture; // when drawn
    };

    // The first page of the document that can be drawn, among its first
    // pages, one pixel per point of its crop box, flattened on white.
    static FirstPage ReadFirstPage(const QString& path);

    // The page drawer to run; empty for tamblorin-pdfpage beside the
    // program's executable.
    static void SetPageDrawer(const QString& program);
};

} // namespace platform
