/*
 * Reads the updater's settings from the framework folder and says whether they can be used. Read
 * fills the fields first and judges them afterwards, so an unusable configuration may still carry
 * values and callers have to look at error. IsHttpsUrl is the test for the feed address.
 */
#include "UpdaterConfig.h"

#include "platform/updater/texts/UpdaterTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace updateframework {
namespace {

// An empty name stays empty, meaning not set; absoluteFilePath would turn it into the folder
// itself. An absolute name is kept as it is.
QString insideFolder(const QDir& folder, const QString& name)
{
    return name.isEmpty() ? QString() : folder.absoluteFilePath(name);
}

} // namespace

bool IsHttpsUrl(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

UpdaterConfig UpdaterConfig::Read(const QString& frameworkFolder)
{
    UpdaterConfig config;
    const QDir folder(frameworkFolder);
    const QString path = folder.filePath(QLatin1String(FileName));
    // QSettings treats a missing file as empty settings without an error, so it is reported here.
    if (!QFileInfo(path).isFile()) {
        config.error = Tr(Text::NoConfigFile).arg(path);
        return config;
    }
    QSettings settings(path, QSettings::IniFormat);
    const QString address = settings.value(QStringLiteral("Feed/Url")).toString().trimmed();
    config.feedUrl = QUrl(address, QUrl::StrictMode);
    config.publicKeyFile = insideFolder(folder, settings.value(QStringLiteral("Signature/PublicKey")).toString());
    config.caCertificatesFile = insideFolder(folder, settings.value(QStringLiteral("Tls/CaCertificates")).toString());
    config.downloadFolder = settings.value(QStringLiteral("Download/Folder")).toString();
    if (config.downloadFolder.isEmpty())
        config.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A relative folder, from the settings or the desktop's, would follow the
    // working directory.
    if (!QDir::isAbsolutePath(config.downloadFolder))
        config.downloadFolder = QDir::homePath();

    // The first problem found is the one reported. A missing public key is not among them: checks
    // still work, but the plug-in then offers no download.
    if (settings.status() != QSettings::NoError)
        config.error = Tr(Text::ConfigUnreadable).arg(path);
    else if (address.isEmpty())
        config.error = Tr(Text::NoFeedAddress);
    else if (!IsHttpsUrl(config.feedUrl))
        config.error = Tr(Text::FeedAddressNotHttps).arg(address);
    return config;
}

} // namespace updateframework
