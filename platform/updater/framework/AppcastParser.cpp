/*
 * Turns the bytes of an RSS feed into an Appcast and picks the release to offer from it.
 * ParseAppcast walks the XML in one forward pass and hands each item element to readItem, which
 * leaves unusable values empty or zero. Incomplete items therefore stay in the list until
 * BestValidUpdate filters them out, ranking the rest with IsNewerVersion.
 */
#include "AppcastParser.h"

#include "platform/updater/texts/UpdaterTexts.h"

#include "UpdaterConfig.h"

#include <QVersionNumber>
#include <QXmlStreamReader>

namespace updateframework {
namespace {

QUrl httpsOnly(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return IsHttpsUrl(url) ? url : QUrl();
}

AppcastItem readItem(QXmlStreamReader& xml)
{
    AppcastItem item;
    // Each branch must consume its element to the end, or the loop would take a child for the
    // item's next field. A text field that holds child elements makes readElementText raise an
    // error, which rejects the whole feed.
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == u"title") {
            item.title = xml.readElementText().trimmed();
        } else if (name == u"version") {
            item.versionString = xml.readElementText().trimmed();
        } else if (name == u"displayVersion") {
            item.displayVersionString = xml.readElementText().trimmed();
        } else if (name == u"releaseNotesLink") {
            item.releaseNotesURL = httpsOnly(xml.readElementText());
        } else if (name == u"pubDate") {
            item.date = xml.readElementText().trimmed();
        } else if (name == u"description") {
            item.itemDescription = xml.readElementText();
        } else if (name == u"enclosure") {
            const QXmlStreamAttributes attributes = xml.attributes();
            item.fileURL = httpsOnly(attributes.value(QLatin1String("url")).toString());
            bool ok = false;
            // A missing, non-numeric or negative length becomes 0, which BestValidUpdate refuses.
            const qint64 length = attributes.value(QLatin1String("length")).toLongLong(&ok);
            item.length = ok && length > 0 ? length : 0;
            item.DSASignature = attributes.value(QLatin1String("signature")).toString().trimmed();
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    if (item.displayVersionString.isEmpty())
        item.displayVersionString = item.versionString;
    return item;
}

} // namespace

std::optional<Appcast> ParseAppcast(const QByteArray& data, QString* error)
{
    QXmlStreamReader xml(data);
    Appcast appcast;
    bool sawChannel = false;
    // readNextStartElement returns false at the parent's end and on an error alike, so the loops
    // just stop and hasError below tells the two apart; a feed cut off after three good items
    // gives nothing.
    if (xml.readNextStartElement() && xml.name() == u"rss") {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"channel") {
                xml.skipCurrentElement();
                continue;
            }
            sawChannel = true;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"title")
                    appcast.title = xml.readElementText().trimmed();
                else if (xml.name() == u"item")
                    appcast.items << readItem(xml);
                else
                    xml.skipCurrentElement();
            }
        }
    } else if (!xml.hasError()) {
        xml.raiseError(Tr(Text::NotAnRssFeed));
    }
    if (!xml.hasError() && !sawChannel)
        xml.raiseError(Tr(Text::FeedWithoutChannel));
    if (xml.hasError()) {
        if (error)
            *error = Tr(Text::FeedUnreadable)
                         .arg(xml.errorString())
                         .arg(xml.lineNumber());
        return std::nullopt;
    }
    return appcast;
}

bool IsNewerVersion(const QString& candidate, const QString& current)
{
    const QVersionNumber a = QVersionNumber::fromString(candidate);
    const QVersionNumber b = QVersionNumber::fromString(current);
    // Parsing stops at the first part that is not a number, so "2.1beta" equals "2.1" and neither
    // is newer.
    if (a.isNull() || b.isNull())
        return false;
    return QVersionNumber::compare(a, b) > 0;
}

const AppcastItem* BestValidUpdate(const Appcast& appcast, const QString& currentVersion,
                                   qint64 maxDownloadBytes)
{
    const AppcastItem* best = nullptr;
    for (const AppcastItem& item : appcast.items) {
        const bool offerable = !item.fileURL.isEmpty() && item.length > 0
                               && item.length <= maxDownloadBytes && !item.DSASignature.isEmpty();
        if (!offerable || !IsNewerVersion(item.versionString, currentVersion))
            continue;
        // With 2.0 running and items 2.1, 2.3 and 2.2, best moves from 2.1 to 2.3 and stays; of
        // equal versions the first in the feed wins. The pointer leads into appcast.items and
        // lasts only as long as that list.
        if (!best || IsNewerVersion(item.versionString, best->versionString))
            best = &item;
    }
    return best;
}

} // namespace updateframework
