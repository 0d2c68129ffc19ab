// The canvas outside the crop phase: the read-outs under the pointer, the
// pointer entering and leaving, the pick and the three drawing tools. Every
// stroke or segment a tool makes is one undo step.
#include "MWControls.h"

#include "engine/OpenSaveSharePict.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/SystemBeep.h"

#include <QLabel>
#include <cmath>

using namespace OpenSaveSharePict;

namespace {

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kGreen = 0x00FF00, kRed = 0xFF0000;

// The tool's box of w by h centred on (x, y); the halves are real.
QRect ToolBox(int x, int y, int w, int h)
{
    return {platform::Int(x - w / 2.0), platform::Int(y - h / 2.0), w, h};
}

// The pen of the segment tool: the diagonal of the tool box.
int SegmentPen()
{
    return platform::Int(std::sqrt(double(ToolSizeX) * ToolSizeX + double(ToolSizeY) * ToolSizeY));
}

// The colour the tool writes into the mask: white makes transparent.
QRgb MaskInk()
{
    return ModeEraser == 1 ? kWhite : kBlack;
}

void FillShape(platform::Graphics& g, const QRect& box)
{
    if (ModeShape == 1)
        g.fillOval(box.x(), box.y(), box.width(), box.height());
    else
        g.fillRect(box.x(), box.y(), box.width(), box.height());
}

} // namespace

QRgb MW::SubstitutionColor() const
{
    return controls_->RectSubStitutionColor->fillColor() & 0xFFFFFFu;
}

void MW::ShowReadOuts(int x, int y)
{
    MouseColor = BackdropPixel(x, y);
    controls_->OvalIntant->setFillColor(MouseColor);
    if (CurrentMask) {
        const platform::Picture& mask = *CurrentMask;
        // Outside the mask (the crop phase's fitted copy may be smaller) reads as opaque.
        const QRgb m = mask.image().rect().contains(x, y) ? mask.constScanLine(y)[x] & 0xFFFFFFu
                                                          : kBlack;
        bool green = false;
        switch (ModeEraser) {
        case 0: green = m == kWhite; break;
        case 1: green = m == kBlack; break;
        case 2: green = SubstitutionColor() != MouseColor && m == kBlack; break;
        default: break;
        }
        controls_->OvalPerm->setFillColor(green ? kGreen : kRed);
    }
    MousePosX = x;
    MousePosY = y;
}

void MW::PointerEntered()
{
    Inside = true;
    controls_->CCnvs->setMouseCursor(PickerOn ? platform::MouseCursor::Blank : platform::MouseCursor::Arrow);
}

void MW::PointerLeft()
{
    // A stroke under way goes on, and the overlays stay as they are.
    Inside = false;
    controls_->LabelColor->setText(QString());
}

bool MW::ToolPress(platform::Canvas& canvas, int x, int y)
{
    DragIsOn = false;
    // With the picker on, a contextual click belongs to the canvas's menu.
    if (canvas.isContextualClick() && PickerOn)
        return false;
    if (PickerOn)
        PickColorAt(x, y);
    if (!WorkOn)
        return false;

    PickerOn = false;
    // Ovals and rectangles paint from the drag events.
    if (ModeShape == 1 || ModeShape == 2)
        return true;

    const int pen = SegmentPen();
    const QRect dot = ToolBox(x, y, pen, pen);
    platform::Graphics& surface = controls_->CCnvs->graphics();
    if (!TraitStart) {
        // The first point: a dot on the canvas only.
        XDown = x;
        YDown = y;
        TraitStart = true;
        surface.setPenSize(pen, pen);
        surface.setForeColor(ModeEraser == 1   ? kWhite
                             : ModeEraser == 0 ? kBlack
                                               : InvertColor(SubstitutionColor(), true));
        surface.fillOval(dot.x(), dot.y(), pen, pen);
        return false;
    }
    if (x == XDown && y == YDown) {
        // The last vertex again ends the polyline.
        TraitStart = false;
        platform::Beep();
        return false;
    }

    SetDragColor();
    surface.setForeColor(DragColor);
    surface.fillOval(dot.x(), dot.y(), pen, pen);

    const QRect from = ToolBox(XDown, YDown, pen, pen);
    const bool intoPicture = ModeEraser == 2;
    platform::Graphics g = platform::Deref(intoPicture ? CurrentPicture : CurrentMask).graphics();
    g.setPenSize(pen, pen);
    g.setForeColor(intoPicture ? SubstitutionColor() : MaskInk());
    g.drawLine(from.x(), from.y(), dot.x(), dot.y());
    XDown = x;
    YDown = y;
    CommitEditWithPictureCopy();
    return false;
}

void MW::ToolDrag(int x, int y)
{
    DragIsOn = true;
    SetDragColor();
    const QRect box = ToolBox(x, y, ToolSizeX, ToolSizeY);
    platform::Graphics& surface = controls_->CCnvs->graphics();
    if (ModeEraser == 2) {
        platform::Graphics g = platform::Deref(CurrentPicture).graphics();
        g.setForeColor(SubstitutionColor());
        FillShape(g, box);
        surface.setForeColor(InvertColor(SubstitutionColor(), true));
    } else {
        platform::Graphics g = platform::Deref(CurrentMask).graphics();
        g.setForeColor(MaskInk());
        FillShape(g, box);
        surface.setForeColor(DragColor);
    }
    // The echo accumulates on the canvas during the stroke.
    FillShape(surface, box);
}

void MW::ToolRelease()
{
    // A press and release without a drag painted nothing and stores nothing.
    if (!DragIsOn)
        return;
    CommitEditWithPictureCopy();
    DragIsOn = false;
}
