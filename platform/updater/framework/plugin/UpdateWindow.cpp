#include "UpdateWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace updateframework {

UpdateWindow::UpdateWindow()
    : message_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , download_(new QPushButton(QStringLiteral("Download"), this))
    , releaseNotes_(new QPushButton(QStringLiteral("Release notes"), this))
    , close_(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QLatin1String(Name));
    setWindowTitle(QStringLiteral("Software update"));
    setModal(false);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setMinimumWidth(420);
    progress_->setObjectName(QStringLiteral("Progress"));
    download_->setObjectName(QStringLiteral("Download"));
    releaseNotes_->setObjectName(QStringLiteral("ReleaseNotes"));
    close_->setObjectName(QStringLiteral("Close"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(releaseNotes_);
    buttons->addWidget(download_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(progress_);
    layout->addLayout(buttons);

    connect(download_, &QPushButton::clicked, this, &UpdateWindow::downloadRequested);
    connect(releaseNotes_, &QPushButton::clicked, this, &UpdateWindow::releaseNotesRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::hide);
    ShowState(QString(), false);
}

void UpdateWindow::ShowState(const QString& text, bool busy)
{
    message_->setText(text);
    progress_->setRange(0, busy ? 0 : 1);
    progress_->setVisible(busy);
    download_->setVisible(false);
    releaseNotes_->setVisible(false);
    show();
    raise();
}

void UpdateWindow::ShowOffer(const QString& text, bool canDownload, bool hasNotes)
{
    ShowState(text, false);
    download_->setVisible(canDownload);
    releaseNotes_->setVisible(hasNotes);
}

void UpdateWindow::SetProgress(qint64 received, qint64 total)
{
    if (total <= 0)
        return;
    progress_->setRange(0, 1000);
    progress_->setValue(static_cast<int>(received * 1000 / total));
}

} // namespace updateframework
