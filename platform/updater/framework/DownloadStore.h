#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace updateframework {

// A file name for a download: the last segment of the address's path with
// every character other than letters, digits, '.', '-' and '_' replaced,
// without leading dots; "update.download" when nothing is left.
QString SafeDownloadName(const QUrl& fileUrl);

// Writes a verified download into folder under its safe name, never over an
// existing file ("name-2.ext" and so on), readable and writable, never
// executable. Returns the file's path, or an empty text and the reason.
QString SaveDownload(const QByteArray& data, const QUrl& fileUrl, const QString& folder,
                     QString* error);

} // namespace updateframework
