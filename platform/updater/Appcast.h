#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace updateframework {

// One release offered by the update feed.
struct AppcastItem {
    QString title;
    QString versionString;         // compared with the running program's version
    QString displayVersionString;  // shown to the user; the version string when absent
    QString DSASignature;          // the download's signature, base64, as the feed gives it
    QUrl releaseNotesURL;
    QUrl fileURL;
    qint64 length = 0;             // the download's size in bytes, as announced
    QString date;
    QString itemDescription;
};

// The update feed: its title and every release it offers, in feed order.
struct Appcast {
    QString title;
    QList<AppcastItem> items;
};

} // namespace updateframework
