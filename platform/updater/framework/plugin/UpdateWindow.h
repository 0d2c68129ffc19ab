#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace updateframework {

// The updater's own window: the course and the result of a check that the
// user asked for, with the buttons that fit the moment, in the program's
// language. Never modal, so the program goes on while a check runs.
class UpdateWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Name = "UpdateFrameworkWindow";

    UpdateWindow();

    // Shows text; busy shows a moving progress bar.
    void ShowState(const QString& text, bool busy);
    // Shows an update that may be downloaded (canDownload) and whose notes may be opened.
    void ShowOffer(const QString& text, bool canDownload, bool hasNotes);
    void SetProgress(qint64 received, qint64 total);

protected:
    void changeEvent(QEvent* event) override;

signals:
    void downloadRequested();
    void releaseNotesRequested();

private:
    // The title and the buttons in the program's language.
    void SetTexts();

    QLabel* message_;
    QProgressBar* progress_;
    QPushButton* download_;
    QPushButton* releaseNotes_;
    QPushButton* close_;
};

} // namespace updateframework
