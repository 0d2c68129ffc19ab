#pragma once

#include "platform/helper/HelperMain.h"

class QImage;
class QPdfDocument;

namespace platform {

// The first page that can be drawn among the document's first pages, one
// pixel per point of its crop box, flattened on white; null when there is
// none. Its size is announced before it is drawn.
QImage DrawFirstPdfPage(QPdfDocument& document, const AnnounceWork& announce);

} // namespace platform
