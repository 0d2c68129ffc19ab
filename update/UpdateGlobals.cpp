#include "UpdateGlobals.h"

#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Truncate.h"

#include <QRegularExpression>

namespace UpdateGlobals {

double Val(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

int GetUpdateVersion(const QString& text)
{
    const QStringList fields = text.split(u'.');
    if (fields.size() != 3) {
        platform::MsgBox(QStringLiteral("This version string: ") + text
                             + QStringLiteral(" is not correctly formated"),
                         platform::MsgFlag::Information, QString());
        return 0;
    }
    double sum = Val(fields[0]) * 100.0;
    sum += Val(fields[1]) * 10.0;
    sum += Val(fields[2]);
    return platform::Int(sum);
}

void CheckClassVersion(const QString& classVersion, const QString& currentVersion,
                       const QString& startText)
{
    const int classNumber = GetUpdateVersion(classVersion);
    const int currentNumber = GetUpdateVersion(currentVersion);
    if (classNumber < currentNumber)
        platform::MsgBox(QStringLiteral("Warning !") + RiravBasic::EndOfLine() + startText + classVersion
                             + QStringLiteral(") is not current version: (") + currentVersion
                             + QStringLiteral(")."),
                         platform::MsgFlag::Information, QString());
}

} // namespace UpdateGlobals
