#include "DesktopApplications.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool DesktopHasApplicationFor(const QString& mimeType)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A desktop that does not answer at once is trusted with the document.
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(500);
        return true;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return true;
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace platform
