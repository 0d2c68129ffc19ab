#pragma once

#include <QString>
#include <QUrl>

namespace updateframework {

// The updater's configuration: the file "updater.ini" in the framework
// folder, written by whoever installs the program, never by the program.
//   [Feed]      Url=https://...        the update feed (HTTPS only)
//   [Signature] PublicKey=<file>       PEM public key (Ed25519 or RSA) that signs downloads
//   [Tls]       CaCertificates=<file>  optional PEM certificates trusted for these requests
//   [Download]  Folder=<folder>        optional; the user's download folder otherwise
// Relative file names are taken inside the framework folder.
struct UpdaterConfig {
    static constexpr const char* FileName = "updater.ini";

    QUrl feedUrl;
    QString publicKeyFile;
    QString caCertificatesFile;
    QString downloadFolder;
    QString error;  // empty when the configuration can be used

    static UpdaterConfig Read(const QString& frameworkFolder);
};

// True for an absolute https:// address with a host; every other scheme
// (http, file, ftp, data...) is refused.
bool IsHttpsUrl(const QUrl& url);

} // namespace updateframework
