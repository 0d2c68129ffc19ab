#pragma once

#include "platform/core/GraphicsImporter.h"
#include "platform/core/PdfReader.h"

// The PDF page drawer and the importer's decoder built for the program: a test
// runs from its own folder, where the program's own would not be found.
inline void UseBuiltHelpers()
{
    platform::PdfReader::SetPageDrawer(QStringLiteral(TAMBLORIN_PDF_PAGE_DRAWER));
    platform::GraphicsImporter::SetDecoder(QStringLiteral(TAMBLORIN_IMPORTER_DECODER));
}
