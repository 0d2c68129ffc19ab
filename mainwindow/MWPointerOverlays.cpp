// The feedback that follows the pointer over the canvas while the picker or a
// drawing tool is armed. It is drawn on the canvas's transient surface only, so
// repainting the canvas from its backdrop wipes it.
#include "MWControls.h"

#include "appstate/InterfacePictures.h"
#include "mainwindow/ColorText.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/Canvas.h"

#include <QLabel>
#include <QTimer>
#include <cmath>

using namespace OpenSaveSharePict;

namespace {

constexpr QRgb kCyan = 0x00FFFF;

QRect ToolBoxAtPointer(int x, int y)
{
    return {platform::Int(x - ToolSizeX / 2.0), platform::Int(y - ToolSizeY / 2.0), ToolSizeX,
            ToolSizeY};
}

} // namespace

void MW::DrawOverlays()
{
    // Each flag turns a request for an overlay that is being drawn into nothing.
    if (MousePickerIsFree) {
        MousePickerIsFree = false;
        AffichePicker();
        MousePickerIsFree = true;
    }
    if (MouseWorkIsFree) {
        MouseWorkIsFree = false;
        AfficheWork();
        MouseWorkIsFree = true;
    }
}

void MW::AffichePicker()
{
    if (!(PickerOn && Inside))
        return;
    WorkOn = false;
    SetBBWork();
    controls_->CCnvs->repaintFromBackdrop();
    platform::Graphics& g = controls_->CCnvs->graphics();
    if (const platform::PictureRef eyeDropper = Tools_Picker())
        g.drawPicture(*eyeDropper, MousePosX - 5, MousePosY - 25);
    g.setPenSize(1, 1);
    g.setForeColor(InvertColor(MouseColor, false));
    const QRect box = ToolBoxAtPointer(MousePosX, MousePosY);
    if (ModeShape == 2)
        g.drawRect(box.x(), box.y(), box.width(), box.height());
    else
        g.drawOval(box.x(), box.y(), box.width(), box.height());
    controls_->LabelColor->setText(ColorText(MouseColor));
    // Until a first pick the reference swatch previews the colour under the pointer.
    if (!ColorsToMaskInited)
        SetRPickerColor(MouseColor);
}

void MW::AfficheWork()
{
    if (!WorkOn)
        return;
    PickerOn = false;
    SetDragColor();
    platform::Graphics& g = controls_->CCnvs->graphics();
    g.setForeColor(DragColor);
    // During an oval or rectangle stroke the echo of the stamps stays.
    if (!DragIsOn)
        controls_->CCnvs->repaintFromBackdrop();
    const QRect box = ToolBoxAtPointer(MousePosX, MousePosY);
    switch (ModeShape) {
    case 1:
        g.fillOval(box.x(), box.y(), box.width(), box.height());
        break;
    case 2:
        g.fillRect(box.x(), box.y(), box.width(), box.height());
        break;
    case 0: {
        const int pen = platform::Int(
            std::sqrt(double(ToolSizeX) * ToolSizeX + double(ToolSizeY) * ToolSizeY));
        const int x = platform::Int(MousePosX - pen / 2.0);
        const int y = platform::Int(MousePosY - pen / 2.0);
        if (TraitStart) {
            // The rubber band from the last vertex.
            g.setPenSize(pen, pen);
            g.drawLine(platform::Int(XDown - pen / 2.0), platform::Int(YDown - pen / 2.0), x, y);
        } else {
            g.fillOval(x, y, pen, pen);
        }
        break;
    }
    default:
        break;
    }
}

void MW::SetDragColor()
{
    if (ModeEraser == 2)
        DragColor = InvertColor(SubstitutionColor(), true);
    else if (BgkTransparentOn)
        DragColor = kCyan;
    else
        DragColor = InvertColor(BgkColor, true);
}

// The tick redraws the pointer overlays while the picker or the tool is on,
// and stops the timer once neither is (this tick still completes). It never
// runs while an engine routine yields to the event loop.
void MW::TimerPicker_Action(QTimer& timer)
{
    if (EngineBusy())
        return;
    if (!(PickerOn || WorkOn))
        timer.stop();
    DrawOverlays();
}
