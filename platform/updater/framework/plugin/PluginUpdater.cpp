/*
 * Runs an update from feed to saved file, one network request at a time. StartCheck reads the
 * configuration and fetches the feed; FeedFinished parses it, tells the listener and keeps the
 * chosen release in offered_. The window's download request leads to StartDownload, and
 * DownloadFinished checks size and signature before anything is saved. Both replies pass through
 * Get, which sets the limits, and Body, which judges the outcome. The interactive flag travels
 * along and decides whether messages reach the window or only the log.
 */
#include "PluginUpdater.h"

#include "UpdateWindow.h"
#include "platform/updater/framework/AppcastParser.h"
#include "platform/updater/framework/DownloadStore.h"
#include "platform/updater/framework/SignatureCheck.h"
#include "platform/updater/texts/UpdaterTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtDebug>

namespace updateframework {
namespace {

// Ends a transfer on which no byte moves for 30 seconds; a slow one that keeps moving goes on.
constexpr int TransferTimeoutMs = 30000;

QString currentVersion()
{
    return QCoreApplication::applicationVersion();
}

// Reads at most 65536 bytes. A path that is empty or cannot be opened gives the same empty result
// as an empty file.
QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.read(1 << 16);
}

} // namespace

PluginUpdater::PluginUpdater(QString frameworkFolder, UpdaterListener& listener)
    : folder_(std::move(frameworkFolder)), listener_(listener)
{
}

PluginUpdater::~PluginUpdater()
{
    if (running_)
        running_->abort();
}

// Made on first use, so a quiet check that never asks for it opens no window.
UpdateWindow& PluginUpdater::Window()
{
    if (!window_) {
        window_ = std::make_unique<UpdateWindow>();
        connect(window_.get(), &UpdateWindow::downloadRequested, this, &PluginUpdater::StartDownload);
        connect(window_.get(), &UpdateWindow::releaseNotesRequested, this,
                &PluginUpdater::OpenReleaseNotes);
    }
    return *window_;
}

void PluginUpdater::Report(const QString& text, bool interactive)
{
    if (interactive)
        Window().ShowState(text, false);
    else
        qWarning().noquote() << "Updater:" << text;
}

void PluginUpdater::StartCheck(bool interactive)
{
    // running_ marks the request under way, feed or download; a second check would replace config_
    // and offered_ beneath it.
    if (running_) {
        if (interactive && window_)
            window_->show();
        return;
    }
    // Read at every check, so that a corrected file counts without a restart.
    config_ = UpdaterConfig::Read(folder_);
    if (!config_.error.isEmpty())
        return Report(config_.error, interactive);
    if (currentVersion().isEmpty())
        return Report(Tr(Text::NoProgramVersion), interactive);
    // Drops the earlier offer, so that a failed check leaves nothing to download.
    offered_.reset();
    // A connection kept from an earlier check would keep the trust of the
    // configuration it was made with.
    network_.clearConnectionCache();
    if (interactive)
        Window().ShowState(Tr(Text::CheckingAt)
                               .arg(config_.feedUrl.toDisplayString()), true);
    if (QNetworkReply* reply = Get(config_.feedUrl, MaxFeedBytes, interactive))
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, interactive] { FeedFinished(reply, interactive); });
}

// Starts a request that is held to HTTPS and to maxBytes, and records it in running_. Null means
// that the reason has been reported already, so callers only skip connecting to finished.
QNetworkReply* PluginUpdater::Get(const QUrl& url, qint64 maxBytes, bool interactive)
{
    if (!IsHttpsUrl(url)) {
        Report(Tr(Text::RefusedNotHttps).arg(url.toDisplayString()),
               interactive);
        return nullptr;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!config_.caCertificatesFile.isEmpty()) {
        const auto extra = QSslCertificate::fromPath(config_.caCertificatesFile, QSsl::Pem);
        if (extra.isEmpty()) {
            Report(Tr(Text::CertificatesUnreadable).arg(config_.caCertificatesFile),
                   interactive);
            return nullptr;
        }
        // Added to the default configuration's authorities, not put in their place.
        tls.addCaCertificates(extra);
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
    // A redirection may never leave HTTPS.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply* reply = network_.get(request);
    running_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply, maxBytes, interactive](qint64 received, qint64 total) {
                // total is -1 while the size is unknown, so received is checked as well. The mark
                // has to be set before abort, which makes the reply finish, because Body reads it
                // to tell this stop from a network error.
                if (received > maxBytes || total > maxBytes) {
                    reply->setProperty("tooLarge", true);
                    reply->abort();
                } else if (interactive && window_) {
                    window_->SetProgress(received, total);
                }
            });
    return reply;
}

// Common end of both requests: the content, or nothing once the reason is reported. The reply is
// released with deleteLater because its own finished signal is being handled, and running_ is
// cleared before the checks so that a failure does not block the next request.
std::optional<QByteArray> PluginUpdater::Body(QNetworkReply* reply, bool feed, bool interactive)
{
    reply->deleteLater();
    if (running_ == reply)
        running_.clear();
    if (reply->property("tooLarge").toBool()) {
        Report(Tr(feed ? Text::FeedTooLarge : Text::DownloadTooLarge), interactive);
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError) {
        Report(Tr(feed ? Text::FeedCannotBeFetched : Text::DownloadCannotBeFetched).arg(reply->errorString()),
               interactive);
        return std::nullopt;
    }
    // url() is the address after redirections, so the final one is tested too.
    if (!IsHttpsUrl(reply->url())) {
        Report(Tr(feed ? Text::FeedNotFromHttps : Text::DownloadNotFromHttps)
                   .arg(reply->url().toDisplayString()),
               interactive);
        return std::nullopt;
    }
    return reply->readAll();
}

void PluginUpdater::FeedFinished(QNetworkReply* reply, bool interactive)
{
    const auto body = Body(reply, true, interactive);
    if (!body)
        return;
    QString error;
    const auto appcast = ParseAppcast(*body, &error);
    if (!appcast)
        return Report(error, interactive);
    listener_.didFinishLoadingAppcast(*appcast);

    const AppcastItem* best = BestValidUpdate(*appcast, currentVersion(), MaxDownloadBytes);
    if (!best) {
        listener_.updaterDidNotFindUpdate();
        if (interactive)
            Window().ShowState(Tr(Text::NewestVersion).arg(currentVersion()),
                               false);
        return;
    }
    // Copied, since best points into the local appcast.
    offered_ = *best;
    listener_.didFindValidUpdate(*offered_);
    if (!interactive)
        return;
    // Without a readable key no download could be verified, so the window offers none; the key is
    // read again when the download is checked.
    const bool haveKey = !readSmallFile(config_.publicKeyFile).isEmpty();
    QString text = Tr(Text::VersionAvailable)
                       .arg(offered_->displayVersionString, currentVersion(), offered_->title);
    if (!haveKey)
        text += Tr(Text::NoPublicKey);
    Window().ShowOffer(text, haveKey, !offered_->releaseNotesURL.isEmpty());
}

void PluginUpdater::StartDownload()
{
    if (!offered_ || running_)
        return;
    Window().ShowState(Tr(Text::Downloading).arg(offered_->displayVersionString),
                       true);
    // The announced length, which BestValidUpdate kept within MaxDownloadBytes, is also the limit:
    // with 12345 bytes announced, receiving 12346 aborts.
    if (QNetworkReply* reply = Get(offered_->fileURL, offered_->length, true))
        connect(reply, &QNetworkReply::finished, this, [this, reply] { DownloadFinished(reply); });
}

void PluginUpdater::DownloadFinished(QNetworkReply* reply)
{
    const auto body = Body(reply, false, true);
    if (!body || !offered_)
        return;
    // Get stops only what is too long; this catches a short body too, such as 12000 bytes of
    // 12345.
    if (body->size() != offered_->length)
        return Report(Tr(Text::DownloadWrongSize)
                          .arg(body->size())
                          .arg(offered_->length),
                      true);
    QString error;
    const QByteArray key = readSmallFile(config_.publicKeyFile);
    if (!VerifySignature(*body, offered_->DSASignature, key, &error))
        return Report(Tr(Text::DownloadBadSignature)
                          .arg(error),
                      true);
    const QString saved = SaveDownload(*body, offered_->fileURL, config_.downloadFolder, &error);
    if (saved.isEmpty())
        return Report(error, true);
    listener_.willInstallUpdate(*offered_);
    Window().ShowOffer(Tr(Text::DownloadSaved)
                           .arg(offered_->displayVersionString, saved),
                       false, !offered_->releaseNotesURL.isEmpty());
}

void PluginUpdater::OpenReleaseNotes()
{
    if (offered_ && IsHttpsUrl(offered_->releaseNotesURL))
        QDesktopServices::openUrl(offered_->releaseNotesURL);
}

} // namespace updateframework
