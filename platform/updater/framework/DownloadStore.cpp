/*
 * Stores a downloaded file under a name derived from its address. SaveDownload makes the folder,
 * gets the name from SafeDownloadName, numbers it until no entry has it, and then writes the data.
 * The caller has to check the data beforehand; nothing here looks at its content.
 */
#include "DownloadStore.h"

#include "platform/updater/texts/UpdaterTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace updateframework {

QString SafeDownloadName(const QUrl& fileUrl)
{
    // path() decodes percent escapes first, so an encoded slash also separates segments, and
    // "App%20One.zip" ends as "App_One.zip".
    QString name = QFileInfo(fileUrl.path()).fileName();
    for (QChar& c : name) {
        const bool kept = (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'.' || c == u'-'
                          || c == u'_';
        if (!kept)
            c = u'_';
    }
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("update.download") : name;
}

QString SaveDownload(const QByteArray& data, const QUrl& fileUrl, const QString& folder,
                     QString* error)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = Tr(Text::FolderCannotBeMade).arg(folder);
        return {};
    }
    const QString name = SafeDownloadName(fileUrl);
    const QFileInfo info(name);
    // Only the last suffix is kept apart: a second "tool.tar.gz" is saved as "tool.tar-2.gz".
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString path = dir.absoluteFilePath(name);
    // A link that leads nowhere takes its name too: the save would follow it.
    const auto taken = [](const QString& candidate) {
        const QFileInfo entry(candidate);
        return entry.exists() || entry.isSymLink();
    };
    for (int n = 2; taken(path); ++n)
        path = dir.absoluteFilePath(base + u'-' + QString::number(n) + suffix);

    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // partial file under path.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(data) == data.size()
                         && file.commit();
    if (!written) {
        if (error)
            *error = Tr(Text::DownloadCannotBeSaved).arg(path, file.errorString());
        return {};
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return path;
}

} // namespace updateframework
