#pragma once

#include <QStringView>

namespace platform {

// The framework's Val: the number at the start of a text, read as a real
// number after any blanks ("12ab" 12, "2.5" 2.5, "1e3" 1000, "" and "abc" 0).
// Integers are read as Int(Val(text)).
double Val(QStringView text);

} // namespace platform
