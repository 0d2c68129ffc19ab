/*
 * Runs the modal preferences dialog, a single instance that is built once and reused. DoPrefs
 * copies the application's values into the dialog, runs it, and copies them back only when Ok was
 * set. The language is the exception: a choice in the pop-up takes effect at once, so cancelling
 * has to put the former one back. Captions come from the language strings, partly set here by Init
 * and FixeLangage and partly pushed in through the callbacks that RegisterLanguageRoutines
 * installs.
 */
#include "PrefsDlg.h"

#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "app/shell/PageSetup.h"
#include "app/shell/TextSize.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/SingleInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Returns the control it was given, so that creating, placing and storing it fit in one
// expression. With smallText false the control keeps its default font size.
template <typename Control>
Control* place(Control* control, const char* name, QRect geometry, bool smallText = true)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    if (smallText)
        SetDesignTextSize(control, 11);
    return control;
}

QLabel* centredLabel(QWidget* parent, const char* name, QRect geometry, const char* caption)
{
    auto* label = place(new QLabel(QString::fromUtf8(caption), parent), name, geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PrefsDlg& PrefsDlg::Instance()
{
    return platform::SingleInstance<PrefsDlg>::Instance();
}

// Creates the controls first, connects them next and calls Init last, since Init sets texts,
// checks and positions on controls that must exist by then. The check boxes and radio buttons are
// connected through clicked, which setChecked does not emit, so handlers can set each other's
// control without calling one another in a loop.
PrefsDlg::PrefsDlg()
    : platform::ActivatingDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("PrefsDlg"));
    setModal(true);
    setFixedSize(539, 282);

    // The calibration group is drawn from the window's corner: the box itself
    // is only a frame line, and its buttons and red stroke sit in the window.
    gbScaling_ = place(new QGroupBox(QStringLiteral("Étalonnage de l'écran"), this), "GBScaling",
                       {14, 149, 0, 81});
    rbInch_ = place(new QRadioButton(QStringLiteral("Pouces"), this), "RBInch",
                    {158, 204, 100, 20});
    // With auto-exclusion on, Qt refuses to uncheck the checked button of a group. It is off for
    // both buttons so that Init and the click handlers can set each one directly; keeping just one
    // checked is their job.
    rbInch_->setAutoExclusive(false);
    rbInch_->setChecked(true);
    rbmm_ = place(new QRadioButton(QStringLiteral("mm"), this), "RBmm", {304, 204, 60, 20});
    rbmm_->setAutoExclusive(false);
    line1_ = place(new QFrame(this), "Line1", {20, 200, 500, 1}, false);
    // A plain frame paints no background of its own accord; filling it with the red Window colour
    // makes this one-pixel-high widget the stroke.
    line1_->setAutoFillBackground(true);
    QPalette red = line1_->palette();
    red.setColor(QPalette::Window, QColor(0xFF0000));
    line1_->setPalette(red);

    pbOk_ = place(new QPushButton(QStringLiteral("Ok"), this), "PBOk", {132, 242, 80, 20});
    pbOk_->setDefault(true);
    // Auto-default buttons in a dialog become the default when they get the focus. Off on both
    // buttons, Ok stays the one that Enter presses.
    pbOk_->setAutoDefault(false);
    pbCancel_ = place(new QPushButton(QStringLiteral("Cancel"), this), "PBCancel",
                      {308, 242, 80, 20});
    pbCancel_->setAutoDefault(false);
    ppLangage_ = place(new QComboBox(this), "PPLangage", {245, 68, 80, 20});
    stLangage_ = centredLabel(this, "STLangage", {214, 44, 143, 20}, "Choix du langage");
    stOrientation_ = centredLabel(this, "STOrientation", {35, 44, 132, 20},
                                  "Orientation du papier");
    cbPortrait_ = place(new QCheckBox(QStringLiteral("Portrait"), this), "CBPortrait",
                        {51, 68, 100, 20});
    cbLandscape_ = place(new QCheckBox(QStringLiteral("Paysage"), this), "CBLandscape",
                         {51, 93, 100, 20});
    imageWell1_ = place(new QLabel(this), "ImageWell1", {376, 14, 128, 128}, false);
    if (const platform::PictureRef icon = Icon128())
        imageWell1_->setPixmap(QPixmap::fromImage(icon->image()));
    // The caption is provisional; the SetCBUpdAtStartCaption callback supplies the real one.
    cbUpdAtStart_ = place(new QCheckBox(QStringLiteral("Sans_titre"), this), "CBUpdAtStart",
                          {45, 14, 306, 20}, false);

    connect(pbOk_, &QPushButton::clicked, this, &PrefsDlg::PBOk_Action);
    connect(pbCancel_, &QPushButton::clicked, this, &PrefsDlg::PBCancel_Action);
    // Only a row the user picks switches the language; filling from code
    // emits no activation.
    connect(ppLangage_, &QComboBox::activated, this, &PrefsDlg::PPLangage_Change);
    connect(cbPortrait_, &QCheckBox::clicked, this, &PrefsDlg::CBPortrait_Action);
    connect(cbLandscape_, &QCheckBox::clicked, this, &PrefsDlg::CBLandscape_Action);
    connect(rbInch_, &QRadioButton::clicked, this, &PrefsDlg::RBInch_Action);
    connect(rbmm_, &QRadioButton::clicked, this, &PrefsDlg::RBmm_Action);
    // Escape and the window's closing take the Cancel path.
    connect(this, &QDialog::rejected, this, [this] { Ok = false; });
    Init();
}

// Without paper scaling the calibration controls are hidden and the buttons move up into their
// place. The window then ends 20 pixels below them: 155 + 20 + 20 gives a height of 195 instead of
// 282. With paper scaling only the visibility is set.
void PrefsDlg::Prepare(bool paperScaling)
{
    PrefsDlg& dialog = Instance();
    for (QWidget* control : std::initializer_list<QWidget*>{dialog.gbScaling_, dialog.rbInch_,
                                                             dialog.rbmm_, dialog.line1_})
        control->setVisible(paperScaling);
    if (paperScaling)
        return;
    dialog.pbOk_->move(dialog.pbOk_->x(), 155);
    dialog.pbCancel_->move(dialog.pbCancel_->x(), dialog.pbOk_->y());
    dialog.setFixedSize(dialog.width(), dialog.pbOk_->y() + dialog.pbOk_->height() + 20);
}

void PrefsDlg::Init()
{
    using namespace RiravBasic;
    cbPortrait_->setText(CBOrientationPortrait);
    cbLandscape_->setText(CBOrientationLandscape);
    if (Orientation == 1)
        cbPortrait_->setChecked(true);
    else
        cbLandscape_->setChecked(true);

    FillLangagePopup(AutoLangModule::PrefsLangageRows(),
                     AutoLangModule::PrefsLangageRow(AutoLangModule::Automatic, Langage));

    setWindowTitle(PrefsDlgTitle);
    gbScaling_->setTitle(GBScalingCaption);
    stLangage_->setText(STLangageText);

    if (Unit == 0) {
        rbmm_->setText(MMUnits);
        rbmm_->setChecked(true);
        rbInch_->setChecked(false);
    } else if (Unit == 1) {
        rbInch_->setText(InchesUnits);
        rbmm_->setChecked(false);
        rbInch_->setChecked(true);
    }

    // The orientation controls stay hidden, yet their state is kept up and DoPrefs still carries
    // Orientation through the dialog.
    stOrientation_->setVisible(false);
    cbPortrait_->setVisible(false);
    cbLandscape_->setVisible(false);

    // Resized before the loop because centring uses the width: with the picture at x 376, a width
    // of 120 gives x 128, and the check box's 306 gives 35.
    ppLangage_->resize(120, ppLangage_->height());
    // Centred in the room left of the picture.
    for (QWidget* control : std::initializer_list<QWidget*>{stLangage_, ppLangage_, cbUpdAtStart_})
        control->move(platform::Int((imageWell1_->x() - control->width()) / 2.0), control->y());
    cbUpdAtStart_->move(cbUpdAtStart_->x(), 14);
    cbUpdAtStart_->setVisible(true);
}

void PrefsDlg::FillLangagePopup(const QStringList& rows, int selected)
{
    // Clearing and refilling moves the current index several times; the blocker keeps the combo
    // box silent until the function returns.
    const QSignalBlocker quiet(ppLangage_);
    ppLangage_->clear();
    ppLangage_->addItems(rows);
    ppLangage_->setCurrentIndex(selected);
}

void PrefsDlg::PPLangage_Change(int row)
{
    // The window is relabelled only when the call reports true.
    if (AutoLangModule::ChoosePrefsLangageRow(row))
        FixeLangage();
}

void PrefsDlg::FixeLangage()
{
    using namespace RiravBasic;
    // Comes before the captions are read, so that they show the language now in force. The texts
    // of Ok and Cancel are not set here but by the PrefsDlgButtons routine.
    SetLangage();
    setWindowTitle(PrefsDlgTitle);
    gbScaling_->setTitle(GBScalingCaption);
    rbmm_->setText(MMUnits);
    rbInch_->setText(InchesUnits);
    FillLangagePopup(AutoLangModule::PrefsLangageRows(),
                     AutoLangModule::PrefsLangageRow(AutoLangModule::Automatic, Langage));
    stOrientation_->setText(STOrientationText);
    cbPortrait_->setText(CBOrientationPortrait);
    cbLandscape_->setText(CBOrientationLandscape);
    stLangage_->setText(STLangageText);
}

void PrefsDlg::PBOk_Action()
{
    // DoPrefs looks at this flag, not at the result of exec(), so it must be set before the dialog
    // ends.
    Ok = true;
    accept();
}

void PrefsDlg::PBCancel_Action()
{
    Ok = false;
    reject();
}

void PrefsDlg::CBPortrait_Action()
{
    // A click on the box already checked unchecks it, which selects the other: clicking a checked
    // Portrait gives Orientation 2 and checks Landscape.
    Orientation = cbPortrait_->isChecked() ? 1 : 2;
    cbLandscape_->setChecked(!cbPortrait_->isChecked());
}

void PrefsDlg::CBLandscape_Action()
{
    Orientation = cbLandscape_->isChecked() ? 2 : 1;
    cbPortrait_->setChecked(!cbLandscape_->isChecked());
}

void PrefsDlg::RBInch_Action()
{
    // Clicking Inch while it is checked turns it off and mm on, so one of the two remains checked.
    rbmm_->setChecked(!rbInch_->isChecked());
}

void PrefsDlg::RBmm_Action()
{
    rbInch_->setChecked(!rbmm_->isChecked());
}

void PrefsDlg::DoPrefs()
{
    AppShared& app = App();
    PrefsDlg& dialog = Instance();
    // The instance keeps its state between runs, so the flag and the values are set afresh each
    // time.
    dialog.Ok = false;
    dialog.Longueur = app.Longueur;
    dialog.Unit = app.Unit;
    dialog.Orientation = app.Orientation;
    const int languageBefore = RiravBasic::Langage;
    dialog.cbUpdAtStart_->setChecked(app.Update.CheckAtStart);

    dialog.exec();

    if (dialog.Ok) {
        app.Longueur = dialog.Longueur;
        // Scale must follow every change of Longueur: a length of 250 gives 0.5.
        app.Scale = app.Longueur / 500;
        app.Unit = dialog.Unit;
        app.Update.CheckAtStart = dialog.cbUpdAtStart_->isChecked();
        app.Orientation = dialog.Orientation;
        // Needs the new app.Orientation, and runs before the preferences are written.
        PageSetup::AdjustToOrientation(app);
        if (app.WritePreferences)
            app.WritePreferences();
        return;
    }
    // The automatic-language flag keeps what the pop-up last gave it.
    RiravBasic::Langage = languageBefore;
    // Applies the language restored above, undoing what FixeLangage did while the dialog was open.
    RiravBasic::SetLangage();
}

// The callbacks capture nothing and ask for Instance() when they run, so registering them does not
// touch the dialog itself.
void PrefsDlg::RegisterLanguageRoutines()
{
    AutoLangModule::SetPrefsLangagePopupFiller(
        [](const QStringList& rows, int selected) { Instance().FillLangagePopup(rows, selected); });
    RiravBasic::SetShellWindowRoutine(RiravBasic::ShellWindowRoutine::PrefsDlgButtons, [] {
        Instance().PBOk()->setText(RiravBasic::StrOk);
        Instance().PBCancel()->setText(RiravBasic::StrCancel);
    });
    App().Update.SetCBUpdAtStartCaption = [](const QString& caption) {
        Instance().CBUpdAtStart()->setText(caption);
    };
}

// Mirrors the registration: a routine added there must be cleared here too, or a later language
// change would still reach for the dialog.
void PrefsDlg::UnregisterLanguageRoutines()
{
    AutoLangModule::SetPrefsLangagePopupFiller(nullptr);
    RiravBasic::SetShellWindowRoutine(RiravBasic::ShellWindowRoutine::PrefsDlgButtons, nullptr);
    App().Update.SetCBUpdAtStartCaption = nullptr;
}
