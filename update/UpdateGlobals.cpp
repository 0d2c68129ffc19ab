/*
 * Turns two version texts into numbers through ClassGlobals and shows an information box when the
 * first is lower.
 */
#include "UpdateGlobals.h"

#include "appstate/ClassGlobals.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"

namespace UpdateGlobals {

int GetUpdateVersion(const QString& text)
{
    return ClassGlobals::GetClassVersion(text);
}

void CheckClassVersion(const QString& classVersion, const QString& currentVersion,
                       const QString& startText)
{
    const int classNumber = GetUpdateVersion(classVersion);
    const int currentNumber = GetUpdateVersion(currentVersion);
    // "2.0.0" against "2.0.3" compares 200 with 203 and warns; equal numbers stay silent.
    // startText has to end in an opening bracket, which the text after classVersion closes.
    if (classNumber < currentNumber)
        platform::MsgBox(QStringLiteral("Warning !") + RiravBasic::EndOfLine() + startText + classVersion
                             + QStringLiteral(") is not current version: (") + currentVersion
                             + QStringLiteral(")."),
                         platform::MsgFlag::Information, QString());
}

} // namespace UpdateGlobals
