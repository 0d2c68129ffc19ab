#pragma once

#include <QDialog>

namespace platform {

// A dialog with the framework's activate event: Activated() runs when the dialog
// is shown and whenever it becomes the active window again while it is shown.
// An activation that the window system delivers after a button has hidden the
// dialog is ignored, so it cannot take back the answer just given.
class ActivatingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    virtual void Activated() = 0;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace platform
