// The accessors of the window's controls, one per control, and the look-up
// by name.
#include "MWControls.h"

// The parent given to every widget in CreateControls; it has to be set before that runs.
QWidget* MW::Content() const
{
    return controls_->content;
}

// Matches the object name that Place gave the control, case included, among the direct children of
// the content widget only. An unknown name gives nullptr.
QWidget* MW::Control(const QString& name) const
{
    return Content()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Like the other pointer accessors, gives nullptr until CreateControls has made the control. The
// widget belongs to its Qt parent, so callers must not delete it.
platform::Canvas* MW::CCnvs() const
{
    return controls_->CCnvs;
}

platform::BevelButton* MW::BBOpen() const
{
    return controls_->BBOpen;
}

platform::BevelButton* MW::BBPicker() const
{
    return controls_->BBPicker;
}

QLabel* MW::LabelColor() const
{
    return controls_->LabelColor;
}

platform::RectangleSwatch* MW::RPicker() const
{
    return controls_->RPicker;
}

platform::Canvas* MW::CBgk() const
{
    return controls_->CBgk;
}

platform::BevelButton* MW::BBShapeKind() const
{
    return controls_->BBShapeKind;
}

// A canvas, not a bevel button: it answers through MouseDown and its contextual menu and has no
// Action.
platform::Canvas* MW::BBToolMode() const
{
    return controls_->BBToolMode;
}

platform::BevelButton* MW::BBGo() const
{
    return controls_->BBGo;
}

CSliderH* MW::CSliderH1() const
{
    return controls_->CSliderH1;
}

QLabel* MW::LabelTolerance() const
{
    return controls_->LabelTolerance;
}

platform::RectangleSwatch* MW::RPickerMax() const
{
    return controls_->RPickerMax;
}

platform::RectangleSwatch* MW::RPickerMin() const
{
    return controls_->RPickerMin;
}

// The one accessor that returns a reference. It dereferences the pointer, so it may be called only
// once the bar has been created.
platform::ProgressBarAdaptor& MW::PBMask()
{
    return *controls_->PBMask;
}

platform::BevelButton* MW::BBWork() const
{
    return controls_->BBWork;
}

QLabel* MW::LabelSizeX() const
{
    return controls_->LabelSizeX;
}

platform::UpDownArrows* MW::UDX() const
{
    return controls_->UDX;
}

platform::UpDownArrows* MW::UDY() const
{
    return controls_->UDY;
}

QLabel* MW::LabelSizeY() const
{
    return controls_->LabelSizeY;
}

platform::BevelButton* MW::BBUndo() const
{
    return controls_->BBUndo;
}

platform::BevelButton* MW::BBRedo() const
{
    return controls_->BBRedo;
}

platform::BevelButton* MW::BBHasChanged() const
{
    return controls_->BBHasChanged;
}

platform::BevelButton* MW::BBGetCrop() const
{
    return controls_->BBGetCrop;
}

platform::BevelButton* MW::BBBlur() const
{
    return controls_->BBBlur;
}

platform::BevelButton* MW::BBSharper() const
{
    return controls_->BBSharper;
}

platform::BevelButton* MW::BBInvert() const
{
    return controls_->BBInvert;
}

platform::BevelButton* MW::BBSaveAs() const
{
    return controls_->BBSaveAs;
}

platform::BevelButton* MW::BBUpdate() const
{
    return controls_->BBUpdate;
}

platform::BevelButton* MW::BBPrefs() const
{
    return controls_->BBPrefs;
}

platform::BevelButton* MW::BBHelp() const
{
    return controls_->BBHelp;
}

// The timer is a child of the window, not of the content widget, and is no QWidget, so Control()
// cannot find it by name.
QTimer* MW::TimerPicker() const
{
    return controls_->TimerPicker;
}

platform::BevelButton* MW::BBRecents() const
{
    return controls_->BBRecents;
}

platform::BevelButton* MW::BBVignette() const
{
    return controls_->BBVignette;
}

platform::BevelButton* MW::BBMirror() const
{
    return controls_->BBMirror;
}

platform::RectangleSwatch* MW::RectColorToChange() const
{
    return controls_->RectColorToChange;
}

// The fill of this swatch is itself the stored value: SubstitutionColor() reads it back, and the
// tools paint the picture with it when ModeEraser is 2.
platform::RectangleSwatch* MW::RectSubStitutionColor() const
{
    return controls_->RectSubStitutionColor;
}

platform::BevelButton* MW::BBIndic() const
{
    return controls_->BBIndic;
}

platform::BevelButton* MW::BBAbout() const
{
    return controls_->BBAbout;
}

platform::BevelButton* MW::BBEraseMask() const
{
    return controls_->BBEraseMask;
}

platform::BevelButton* MW::BBZazizIrud() const
{
    return controls_->BBZazizIrud;
}

// The hidden widget that CreateControls hands to IndicatorModule as the bubble host.
TIndicatorsOverLay* MW::IndicatorsOverLay_A() const
{
    return controls_->IndicatorsOverLay_A;
}

// ShowReadOuts fills it with the colour under the pointer.
platform::OvalSwatch* MW::OvalIntant() const
{
    return controls_->OvalIntant;
}

// ShowReadOuts turns it green or red from the mask pixel under the pointer and the current
// ModeEraser; without a mask it keeps its last colour.
platform::OvalSwatch* MW::OvalPerm() const
{
    return controls_->OvalPerm;
}
