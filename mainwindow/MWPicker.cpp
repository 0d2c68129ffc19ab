// The colour picker: its button, the pick on the canvas and the two sequences
// that switch it on and off.
#include "MW.h"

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
    CCnvs()->setMouseCursor(platform::MouseCursor::Arrow);
    RPicker()->setVisible(true);
    TimerPicker()->start();
    // The overlay waits until the pointer comes into the canvas again.
    Inside = false;
    WorkOn = false;
    MousePickerIsFree = true;
    SetBBWork();
}

void MW::PickerOffSteps()
{
    PickerOn = false;
    CCnvs()->setMouseCursor(platform::MouseCursor::Arrow);
    RPicker()->setVisible(ColorsToMaskInited);
    TimerPicker()->stop();
    MousePickerIsFree = false;
}

void MW::BBPicker_Action(platform::BevelButton&)
{
    IndicatorModule::StopIndicator();
    const bool on = !PickerOn;
    CCnvs()->repaintFromBackdrop();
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
        RectSubStitutionColor()->setFillColor(c);
        SubstitutionColorDefined = true;
    }
    if (WaitingForColorToChange) {
        RectColorToChange()->setFillColor(c);
        ColorToChangeDefined = true;
    }
    // The waiting flags stay: every later pick sets that swatch too.
    ShowIndicIcon();

    PickerOn = false;
    CCnvs()->setMouseCursor(platform::MouseCursor::Arrow);
    TimerPicker()->stop();
    MousePickerIsFree = false;
    CCnvs()->repaintFromBackdrop();

    LabelColor()->setText(ColorText(c));
    SetRPickerColor(c);
    ColorsToMaskInited = true;
    SetTolerance();
    UpdateMW();
}

QRgb MW::BackdropPixel(int x, int y) const
{
    const platform::PictureRef& backdrop = CCnvs()->backdrop();
    if (!backdrop || !backdrop->image().rect().contains(x, y))
        return 0x000000;
    return backdrop->constScanLine(y)[x] & 0xFFFFFFu;
}
