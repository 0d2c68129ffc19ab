#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class WrapLabel;

// The modal Yes/No question put before an existing file of the icon family is
// replaced, with a box to stop asking. The caller sets the question, the box
// and Yes, runs ShowModal and reads Yes and the box.
class DlgAskOverWrite : public QDialog {
    Q_OBJECT
public:
    // The single dialog, created hidden on first use.
    static DlgAskOverWrite& Instance();

    // True when ended with Yes; the caller sets it false before each showing.
    bool Yes = false;

    WrapLabel* STQuesion() const { return stQuesion_; }
    QCheckBox* CBStopAsking() const { return cbStopAsking_; }
    QPushButton* PBYes() const { return pbYes_; }
    QPushButton* PBNo() const { return pbNo_; }

    void SetQuestion(const QString& text);
    void SetStopAsking(bool ticked);
    bool StopAsking() const;
    // Shows the dialog modally; returns when Yes, No or the close box hid it.
    void ShowModal();

    DlgAskOverWrite();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PBYes_Action();
    void PBNo_Action();

    WrapLabel* stQuesion_;
    QCheckBox* cbStopAsking_;
    QPushButton* pbYes_;
    QPushButton* pbNo_;
};
