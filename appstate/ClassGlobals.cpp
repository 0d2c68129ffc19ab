/*
 * Weights the three version fields by 100, 10 and 1 and adds them.
 */
#include "ClassGlobals.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Truncate.h"
#include "platform/core/Val.h"

#include <QStringList>

namespace ClassGlobals {

int GetClassVersion(const QString& version)
{
    const QStringList fields = version.split(QLatin1Char('.'));
    // Empty fields count too: "2.0" has two and is refused, while "1..2" has three and passes.
    if (fields.size() != 3) {
        platform::MsgBox(QStringLiteral("This version string: ") + version
                             + QStringLiteral(" is not correctly formated"),
                         platform::MsgFlag::Information);
        return 0;
    }
    const double sum = platform::Val(fields[0]) * 100.0 + platform::Val(fields[1]) * 10.0
                       + platform::Val(fields[2]);
    return platform::Int(sum);
}

} // namespace ClassGlobals
