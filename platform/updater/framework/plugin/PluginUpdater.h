#pragma once

#include "platform/updater/UpdaterPlugin.h"
#include "platform/updater/framework/UpdaterConfig.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QNetworkReply;

namespace updateframework {

class UpdateWindow;

// One updater: reads the feed over HTTPS, picks the newest release above the
// running version, and on the user's word downloads it, checks its signature
// and saves it. What it downloads is never opened, run or installed.
class PluginUpdater : public QObject, public Updater {
    Q_OBJECT
public:
    static constexpr qint64 MaxFeedBytes = 1 << 20;
    static constexpr qint64 MaxDownloadBytes = qint64(256) << 20;

    PluginUpdater(QString frameworkFolder, UpdaterListener& listener);
    ~PluginUpdater() override;

    void checkForUpdates() override { StartCheck(true); }
    void checkForUpdateInformation() override { StartCheck(false); }

private:
    void StartCheck(bool interactive);
    void FeedFinished(QNetworkReply* reply, bool interactive);
    void StartDownload();
    void DownloadFinished(QNetworkReply* reply);
    void OpenReleaseNotes();
    // A GET of an https:// address, limited to maxBytes; null (after a report) when refused.
    QNetworkReply* Get(const QUrl& url, qint64 maxBytes, bool interactive);
    // The reply's body (of the feed, or else of the download), or nothing
    // after a report of what went wrong.
    std::optional<QByteArray> Body(QNetworkReply* reply, bool feed, bool interactive);
    void Report(const QString& text, bool interactive);
    UpdateWindow& Window();

    const QString folder_;
    UpdaterListener& listener_;
    UpdaterConfig config_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> running_;
    std::optional<AppcastItem> offered_;
    std::unique_ptr<UpdateWindow> window_;
};

} // namespace updateframework
