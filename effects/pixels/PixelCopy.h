#pragma once

#include <QImage>

namespace effects {

// Copies the pixels of `from` into `to` with its top-left corner at (x, y),
// replacing what they cover (no blending); what falls outside `to` is cut.
// Both images RGB32.
void CopyPixels(const QImage& from, QImage& to, int x, int y);

} // namespace effects
