#pragma once

#include "platform/updater/Appcast.h"

#include <QByteArray>
#include <optional>

namespace updateframework {

// Reads an update feed: an RSS document whose items describe releases.
//   <rss><channel><title>..</title>
//     <item><title>..</title><version>2.1.0</version><displayVersion>2.1</displayVersion>
//       <releaseNotesLink>https://..</releaseNotesLink><pubDate>..</pubDate>
//       <description>..</description>
//       <enclosure url="https://.." length="12345" signature="base64"/></item>
//   </channel></rss>
// Addresses other than https:// are dropped (left empty). Returns nothing and
// sets error for a document that is not such a feed.
std::optional<Appcast> ParseAppcast(const QByteArray& xml, QString* error);

// The most recent item newer than currentVersion that can be offered: a
// version, an https:// download, a size and a signature. Null when none.
const AppcastItem* BestValidUpdate(const Appcast& appcast, const QString& currentVersion,
                                   qint64 maxDownloadBytes);

// Order of dotted version texts ("2.0.10" after "2.0.9"); false when either
// text does not start with a number.
bool IsNewerVersion(const QString& candidate, const QString& current);

} // namespace updateframework
