// The colour picker: its button, the pick on the canvas and the two sequences
// that switch it on and off.
#include "MWControls.h"

#include "mainwindow/ColorText.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QLabel>
#include <QTimer>

using namespace OpenSaveSharePict;

void MW::PickerOnSteps()
{
    PickerOn = true;
    // The canvas's enter handler hides the pointer; the overlay stands in for it.
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::Arrow);
    controls_->RPicker->setVisible(true);
    controls_->TimerPicker->start();
    // The overlay waits until the pointer comes into the canvas again.
    Inside = false;
    WorkOn = false;
    MousePickerIsFree = true;
    SetBBWork();
}

void MW::PickerOffSteps()
{
    PickerOn = false;
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::Arrow);
    controls_->RPicker->setVisible(ColorsToMaskInited);
    controls_->TimerPicker->stop();
    MousePickerIsFree = false;
}

void MW::BBPicker_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    const bool on = !PickerOn;
    controls_->CCnvs->repaintFromBackdrop();
    if (on)
        PickerOnSteps();
    else
        PickerOffSteps();
}

void MW::PickColorAt(int x, int y)
{
    // The colour as displayed, background included.
    const QRgb c = BackdropPixel(x, y);
    if (WaitingForSubstitutionColor) {
        controls_->RectSubStitutionColor->setFillColor(c);
        SubstitutionColorDefined = true;
    }
    if (WaitingForColorToChange) {
        controls_->RectColorToChange->setFillColor(c);
        ColorToChangeDefined = true;
    }
    // The waiting flags stay: every later pick sets that swatch too.
    ShowIndicIcon();

    PickerOn = false;
    controls_->CCnvs->setMouseCursor(platform::MouseCursor::Arrow);
    controls_->TimerPicker->stop();
    MousePickerIsFree = false;
    controls_->CCnvs->repaintFromBackdrop();

    controls_->LabelColor->setText(ColorText(c));
    SetRPickerColor(c);
    ColorsToMaskInited = true;
    SetTolerance();
    UpdateMW();
}

QRgb MW::BackdropPixel(int x, int y) const
{
    const platform::PictureRef& backdrop = controls_->CCnvs->backdrop();
    if (!backdrop || !backdrop->image().rect().contains(x, y))
        return 0x000000;
    return backdrop->constScanLine(y)[x] & 0xFFFFFFu;
}
