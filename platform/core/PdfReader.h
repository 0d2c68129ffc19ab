#pragma once

#include "Picture.h"

#include <QString>

namespace platform {

// PDF documents. Everything done with one, from opening it to drawing its
// page, is done by the page drawer, tamblorin-pdfpage, a helper run within a
// budget (see ChildPicture.h): the small budget of a file that announces
// nothing to open the document, grown by the page it announces before it
// draws it. A document whose page tree loops, or whose page takes minutes to
// draw, costs no more than that.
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
    // program's executable. Set before any open runs: opens on other threads
    // read it.
    static void SetPageDrawer(const QString& program);

    // What drawing costs, in CPU time on an idle machine, for each megapixel
    // of a page, measured in bench/; the drawer's budget for a page of that
    // many pixels.
    static constexpr double kDrawMsPerMegapixel = 40;
    static qint64 PageBudgetMs(qint64 pixels);
};

// What the page drawer found in a document: the outcome it writes before the
// picture (see ChildMessage).
enum class PdfDrawerOutcome : quint32 {
    Drawn,
    NoPage, // no page among those looked at could be drawn
    Locked, // the document asks for a password
    NotOpened, // not a PDF document that can be opened
};

} // namespace platform
