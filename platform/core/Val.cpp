/*
 * A regular expression cuts out the leading number and the C locale converts it, so "-3.5e2x"
 * gives -350 in any user locale.
 */
#include "Val.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

double Val(QStringView text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    return match.hasMatch() ? QLocale::c().toDouble(match.capturedView(0)) : 0.0;
}

} // namespace platform
