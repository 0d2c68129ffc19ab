/*
 * Serves fixed bodies over TLS from the test's own event loop. After start, each accepted socket
 * collects its request, gets one answer from pages and is closed; url gives the address to ask
 * for.
 */
#pragma once

#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringList>

// An HTTPS server on 127.0.0.1 that answers GET requests from a table of
// paths and bodies (404 for others) and records every path asked for.
class HttpsServer {
public:
    // The key is the path exactly as it stands in the request line, with its leading slash and any
    // query.
    QHash<QByteArray, QByteArray> pages;
    QList<QByteArray> requests;

    bool start(const QString& certificateFile, const QString& keyFile)
    {
        QFile certificate(certificateFile), key(keyFile);
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(certificate.readAll(), QSsl::Pem));
        // The key is read as an elliptic curve key, the kind MakeServerCertificate writes.
        tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem));
        // Clients are not asked for a certificate of their own; how they check the server's is up
        // to them.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(tls);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
            while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection()))
                serve(socket);
        });
        // No port is given, so the system picks a free one; url is therefore usable only after
        // this succeeds.
        return server_.listen(QHostAddress::LocalHost);
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    void serve(QSslSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // A request may arrive in pieces, so the buffer grows until the blank line that ends
            // the headers.
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            // "GET /feed.xml HTTP/1.1" gives "/feed.xml"; a line without a second word gives an
            // empty path.
            const QByteArray path = requestLine.value(1);
            requests << path;
            const auto page = pages.constFind(path);
            const QByteArray body = page == pages.cend() ? QByteArray("not found") : *page;
            const QByteArray status = page == pages.cend() ? "404 Not Found" : "200 OK";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body);
            // Bytes still waiting to be sent go out before the connection closes.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

    QSslServer server_;
};
