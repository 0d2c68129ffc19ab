/*
 * Builds the updater's window out of a message, a progress bar and three buttons, and switches it
 * between a few states. Each state goes through ShowState, which hides the two action buttons and
 * brings the window up, so ShowOffer can then reveal those that fit. SetProgress only moves the
 * bar and relies on an earlier ShowState with busy set to make it visible. Two buttons are passed
 * on as signals for the owner to act on, while Close only hides the window.
 */
#include "UpdateWindow.h"

#include "platform/updater/texts/UpdaterTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace updateframework {

UpdateWindow::UpdateWindow()
    : message_(new QLabel(this))
    , progress_(new QProgressBar(this))
    , download_(new QPushButton(this))
    , releaseNotes_(new QPushButton(this))
    , close_(new QPushButton(this))
{
    setObjectName(QLatin1String(Name));
    setModal(false);
    message_->setObjectName(QStringLiteral("Message"));
    // Plain text keeps markup inside a message from being rendered; it appears as typed.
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
    SetTexts();
    // ShowState calls show(), so constructing the window already puts it on the screen.
    ShowState(QString(), false);
}

// Runs again on a language change. The message is left alone because its text comes from the
// caller; it stays as it is until the next ShowState.
void UpdateWindow::SetTexts()
{
    setWindowTitle(Tr(Text::WindowTitle));
    download_->setText(Tr(Text::DownloadButton));
    releaseNotes_->setText(Tr(Text::ReleaseNotesButton));
    close_->setText(Tr(Text::CloseButton));
}

void UpdateWindow::changeEvent(QEvent* event)
{
    // The program changed its language (it installs Qt's translation anew).
    if (event->type() == QEvent::LanguageChange)
        SetTexts();
    QDialog::changeEvent(event);
}

void UpdateWindow::ShowState(const QString& text, bool busy)
{
    message_->setText(text);
    // An empty range, 0 to 0, makes Qt show a moving bar without a value; 0 to 1 ends that motion.
    progress_->setRange(0, busy ? 0 : 1);
    progress_->setVisible(busy);
    download_->setVisible(false);
    releaseNotes_->setVisible(false);
    show();
    raise();
}

void UpdateWindow::ShowOffer(const QString& text, bool canDownload, bool hasNotes)
{
    // Must come first: ShowState hides both buttons and would undo the two lines below.
    ShowState(text, false);
    download_->setVisible(canDownload);
    releaseNotes_->setVisible(hasNotes);
}

void UpdateWindow::SetProgress(qint64 received, qint64 total)
{
    // A total of zero or less means the size is unknown, so the moving bar stays and the division
    // below cannot be by zero.
    if (total <= 0)
        return;
    progress_->setRange(0, 1000);
    // Thousandths keep the value within int for large files: 64 MiB of 256 MiB gives 250.
    progress_->setValue(static_cast<int>(received * 1000 / total));
}

} // namespace updateframework
