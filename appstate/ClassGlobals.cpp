#include "ClassGlobals.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Truncate.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace ClassGlobals {
namespace {

// The number at the start of a field, 0 when there is none ("7b" gives 7).
double LeadingNumber(const QString& field)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(field);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
}

} // namespace

int GetClassVersion(const QString& version)
{
    const QStringList fields = version.split(QLatin1Char('.'));
    if (fields.size() != 3) {
        platform::MsgBox(QStringLiteral("This version string: ") + version
                             + QStringLiteral(" is not correctly formated"),
                         platform::MsgFlag::Information);
        return 0;
    }
    const double sum = LeadingNumber(fields[0]) * 100.0 + LeadingNumber(fields[1]) * 10.0
                       + LeadingNumber(fields[2]);
    return platform::Int(sum);
}

} // namespace ClassGlobals
