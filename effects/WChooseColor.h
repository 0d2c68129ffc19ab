#pragma once

#include "platform/widgets/ActivatingDialog.h"
#include "platform/widgets/SingleInstance.h"

#include <QString>

class QLabel;
class QPushButton;

// The colour-source dialog: asks whether a colour is to be picked in the
// picture, chosen in the system colour dialog or made transparent. It only
// records the answer and hides itself; the caller acts on it.
//
// Calling protocol: hide PBTransparent, put the prompt into LabelColorType,
// ShowModal, then read IsOk and, only when it is true, Rep.
class WChooseColor : public platform::ActivatingDialog, public platform::SingleInstance<WChooseColor> {
    Q_OBJECT
public:
    // Answer codes left in Rep by the three choice buttons.
    static inline const QString InDrawing = QStringLiteral("dansledessin");
    static inline const QString Arbitrary = QStringLiteral("arbitraire");
    static inline const QString Transparent = QStringLiteral("transparent");

    // True when a choice button ended the last showing; false after Cancel
    // (or Escape, or the close box) and at every activation.
    bool IsOk = false;
    // The code of the last choice button pressed; Cancel keeps it.
    QString Rep;

    QPushButton* PBIndrawing() const { return pbIndrawing_; }
    QPushButton* PBCancel() const { return pbCancel_; }
    QLabel* LabelColorType() const { return labelColorType_; }
    QPushButton* PBArbitrary() const { return pbArbitrary_; }
    QPushButton* PBTransparent() const { return pbTransparent_; }

    // Shows the dialog modally; returns once a button has hidden it.
    void ShowModal();

    // Puts the current language's title and choice captions on the dialog.
    void ApplyLanguage();

    WChooseColor();

public slots:
    // Escape and the close box take the Cancel path.
    void reject() override;

protected:
    void Activated() override { Event_Activate(); }

private:
    void Layout();
    void CreateControls();
    void Event_Activate();
    void PBIndrawing_Action();
    void PBCancel_Action();
    void PBArbitrary_Action();
    void PBTransparent_Action();
    void Choose(const QString& code);

    QPushButton* pbIndrawing_ = nullptr;
    QPushButton* pbCancel_ = nullptr;
    QLabel* labelColorType_ = nullptr;
    QPushButton* pbArbitrary_ = nullptr;
    QPushButton* pbTransparent_ = nullptr;
};
