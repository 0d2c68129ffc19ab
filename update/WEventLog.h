#pragma once

#include <QWidget>

class QListWidget;

// The hidden window whose one-column list collects the updater's log lines.
// Nothing shows it; the rows stay for the life of the process.
class WEventLog : public QWidget {
    Q_OBJECT
public:
    // The one window, created hidden with an empty list on the first call.
    static WEventLog& Instance();
    // The window when it exists; never creates it.
    static WEventLog* Existing();

    QListWidget* List() const { return list_; }
    void CheckVersion() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WEventLog();
    QListWidget* list_;
};
