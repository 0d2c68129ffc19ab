#pragma once

#include "platform/widgets/ActivatingDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The modal question for the generic name of the icon family, asked before a
// save. The caller puts the picture's name in EFNameChoice, runs ShowModal
// and reads IsOk and the field.
class AskForGenericName : public platform::ActivatingDialog {
    Q_OBJECT
public:
    // The single dialog, created hidden on first use.
    static AskForGenericName& Instance();

    // True only when the dialog was ended with OK.
    bool IsOk = false;

    QLabel* STNameChoice() const { return stNameChoice_; }
    QPushButton* PBOk() const { return pbOk_; }
    QLineEdit* EFNameChoice() const { return efNameChoice_; }
    QPushButton* PBCancel() const { return pbCancel_; }

    void SetName(const QString& name);
    QString Name() const;
    // Shows the dialog modally; returns when OK or Cancel hid it.
    void ShowModal();

    // Puts the current language's title and prompt on the dialog.
    void ApplyLanguage();
    // Lets every application of a language reach the dialog (creating it).
    static void RegisterLanguageRoutine();

    AskForGenericName();

protected:
    void Activated() override { Event_Activate(); }
    void showEvent(QShowEvent* event) override;

private:
    void Event_Activate();
    void PBOk_Action();
    void PBCancel_Action();

    QLabel* stNameChoice_;
    QPushButton* pbOk_;
    QLineEdit* efNameChoice_;
    QPushButton* pbCancel_;
};
