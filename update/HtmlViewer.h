#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QWidget>

class QNetworkReply;

// The update dialog's viewer, which is never shown: it fetches one page and
// reports the progress, the end and the errors of the loading. Only https://
// addresses are fetched; any other is reported as an error.
class HtmlViewer : public QWidget {
    Q_OBJECT
public:
    explicit HtmlViewer(QWidget* parent);
    void LoadURL(const QString& address);

signals:
    void DocumentComplete(const QString& url);
    void Error(int errorNumber, const QString& errorText);
    void DocumentProgressChanged(const QString& url, int percentageComplete);

private:
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
};
