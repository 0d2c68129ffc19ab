#pragma once

#include <QString>

namespace controls {

// Formats a number with a pattern of the framework's kind: "#" a digit shown
// only when significant, "0" a digit always shown, "." the decimal point, ","
// thousands grouping, a "-" shows the sign of a negative number; any other
// character stands for itself. "-###.0##" gives "3.5" for 3.5, "-12.0" for -12.
QString FormatNumber(double value, const QString& pattern);

} // namespace controls
