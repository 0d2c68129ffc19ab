#pragma once

#include "platform/widgets/ActivatingDialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The Preferences dialog: the interface language, switched live while the
// dialog is open and put back by Cancel, and the update check at start. The
// screen-calibration and paper-orientation controls carry their values but
// stay hidden. DoPrefs runs it and takes over its results.
class PrefsDlg : public platform::ActivatingDialog {
    Q_OBJECT
public:
    // The single dialog, created hidden on first use.
    static PrefsDlg& Instance();

    // Runs the dialog modally; OK keeps the language chosen, takes the update
    // box and the orientation and writes the preferences; Cancel puts the
    // language in force before back.
    static void DoPrefs();
    // Start-up: creates the dialog and shows the calibration controls only
    // when the calibration is offered; without them the buttons move up.
    static void Prepare(bool paperScaling);

    // Results and values carried in and out.
    bool Ok = false;
    double Longueur = 0.0;
    int Unit = 0;          // 0 millimetres, 1 inches; no control changes it
    int Orientation = 0;   // 1 portrait, 2 landscape

    QGroupBox* GBScaling() const { return gbScaling_; }
    QRadioButton* RBInch() const { return rbInch_; }
    QRadioButton* RBmm() const { return rbmm_; }
    QFrame* Line1() const { return line1_; }
    QPushButton* PBOk() const { return pbOk_; }
    QPushButton* PBCancel() const { return pbCancel_; }
    QComboBox* PPLangage() const { return ppLangage_; }
    QLabel* STLangage() const { return stLangage_; }
    QLabel* STOrientation() const { return stOrientation_; }
    QCheckBox* CBPortrait() const { return cbPortrait_; }
    QCheckBox* CBLandscape() const { return cbLandscape_; }
    QLabel* ImageWell1() const { return imageWell1_; }
    QCheckBox* CBUpdAtStart() const { return cbUpdAtStart_; }

    // Fills the dialog from its values and the current language.
    void Init();
    // Applies the language just chosen in the pop-up to the whole program.
    void FixeLangage();

    // The pop-up filler, the OK and Cancel captions, and the caption of the
    // update box that the update check's language routine writes.
    static void RegisterLanguageRoutines();
    static void UnregisterLanguageRoutines();

    PrefsDlg();

protected:
    void Activated() override { Init(); }

private:
    // Replaces the pop-up's rows without counting it as the user's choice.
    void FillLangagePopup(const QStringList& rows, int selected);
    void PPLangage_Change(int row);
    void PBOk_Action();
    void PBCancel_Action();
    void CBPortrait_Action();
    void CBLandscape_Action();
    void RBInch_Action();
    void RBmm_Action();

    QGroupBox* gbScaling_;
    QRadioButton* rbInch_;
    QRadioButton* rbmm_;
    QFrame* line1_;
    QPushButton* pbOk_;
    QPushButton* pbCancel_;
    QComboBox* ppLangage_;
    QLabel* stLangage_;
    QLabel* stOrientation_;
    QCheckBox* cbPortrait_;
    QCheckBox* cbLandscape_;
    QLabel* imageWell1_;
    QCheckBox* cbUpdAtStart_;
};
