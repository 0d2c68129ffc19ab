/*
 * Fetches one page at a time and turns the reply's progress and end into the viewer's signals. A
 * new LoadURL cancels the load still running, and the cancelled one ends silently.
 */
#include "HtmlViewer.h"

#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

HtmlViewer::HtmlViewer(QWidget* parent) : QWidget(parent) {}

void HtmlViewer::LoadURL(const QString& address)
{
    // abort makes the old reply emit finished with OperationCanceledError, which the handler below
    // swallows.
    if (reply_)
        reply_->abort();
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        // Reported from the event loop, as a real load would.
        QTimer::singleShot(0, this, [this, address] {
            emit Error(-1, QStringLiteral("Only https:// pages are loaded: ") + address);
        });
        return;
    }
    QNetworkRequest request(url);
    // Redirects from https to http are refused.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_.get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, address](qint64 got, qint64 total) {
        // An unknown total gives -1; 512 of 2048 bytes gives 25.
        emit DocumentProgressChanged(address, total > 0 ? int(got * 100 / total) : -1);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, address] {
        // Deletion is deferred because the reply is still emitting this signal.
        reply->deleteLater();
        if (reply->error() == QNetworkReply::OperationCanceledError)
            return;
        if (reply->error() != QNetworkReply::NoError)
            emit Error(int(reply->error()), reply->errorString());
        else
            emit DocumentComplete(address);
    });
}
