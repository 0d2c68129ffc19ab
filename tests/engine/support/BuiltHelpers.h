#pragma once

#include "platform/core/ChildPicture.h"
#include "platform/core/GraphicsImporter.h"
#include "platform/core/PdfReader.h"

// The PDF page drawer and the importer's decoder built for the program: a test
// runs from its own folder, where the program's own would not be found.
inline void UseBuiltHelpers()
{
    platform::PdfReader::SetPageDrawer(QStringLiteral(TAMBLORIN_PDF_PAGE_DRAWER));
    platform::GraphicsImporter::SetDecoder(QStringLiteral(TAMBLORIN_IMPORTER_DECODER));
}

// The helpers' deadline for one case, put back at the end of the scope. A file
// the test expects to be decoded gets time to spare, and one it expects to be
// stopped gets little, so that the machine's load never decides the outcome.
constexpr int kTimeToSpareMs = 4000;
constexpr int kLittleTimeMs = 300;
struct ChildDeadlineForTest {
    explicit ChildDeadlineForTest(int milliseconds) { platform::SetChildDeadlineForTests(milliseconds); }
    ~ChildDeadlineForTest() { platform::SetChildDeadlineForTests(0); }
    ChildDeadlineForTest(const ChildDeadlineForTest&) = delete;
    ChildDeadlineForTest& operator=(const ChildDeadlineForTest&) = delete;
};
