#pragma once

#include "platform/widgets/SingleInstance.h"

#include <QWidget>

class QListWidget;

// The hidden window whose one-column list collects the updater's log lines.
// Nothing shows it; the rows stay for the life of the process.
class WEventLog : public QWidget, public platform::SingleInstance<WEventLog> {
    Q_OBJECT
    friend class platform::SingleInstance<WEventLog>;
public:

    QListWidget* List() const { return list_; }
    void CheckVersion() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WEventLog();
    QListWidget* list_;
};
