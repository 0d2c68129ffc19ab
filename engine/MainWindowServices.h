#pragma once

#include "engine/ControlStates.h"
#include "platform/core/Graphics.h"
#include "platform/core/ProgressDisplay.h"

#include <QRgb>
#include <QString>

// What the engine uses of the main window, and nothing more. The main window
// derives from this class and registers itself at start-up with
// OpenSaveSharePict::StartUp(this); tests register a recording fake.
//
// The canvas has two layers: the backdrop picture, which holds the composite
// and lasts, and a transient surface above it, wiped whenever the canvas
// repaints from its backdrop. The canvas is CanvasWidth() x CanvasHeight()
// pixels, the size of the working pictures, so both share one coordinate
// system.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // Properties the engine and the window both read and write.
    bool BgkTransparentOn = true; // transparent pixels over the checkerboard, else over BgkColor
    QRgb BgkColor = 0x000000;     // background behind transparent pixels
    int MWHeightMax = 0;          // available screen height when the window opens
    int XDown = 0, YDown = 0;     // point of the last contextual click on the canvas

    // Canvas.
    virtual int CanvasWidth() const = 0;
    virtual int CanvasHeight() const = 0;
    // Drawing context of the backdrop picture (valid until the next CLS).
    virtual platform::Graphics BackG() = 0;
    // Drawing context of the transient surface; what is drawn shows on the
    // next canvas repaint (CanvasSurfaceChanged asks for one).
    virtual platform::Graphics CnvG() = 0;
    virtual void CanvasSurfaceChanged() = 0;
    // Repaints the canvas from its backdrop: the transient surface is emptied.
    virtual void WipeCanvasSurface() = 0;
    // A new backdrop of the canvas's size; backdrop and surface cleared with the
    // background (checkerboard while BgkTransparentOn, else BgkColor).
    virtual void CLS() = 0;

    // The progress bar of long pixel loops.
    virtual platform::ProgressDisplay& PBMask() = 0;

    // Swatches: fill colour with black borders. RPickerColor is the fill colour
    // of the picked reference colour's swatch.
    virtual QRgb RPickerColor() const = 0;
    virtual void SetRPickerColor(QRgb c) = 0;
    virtual void SetRPickerMinColor(QRgb c) = 0;
    virtual void SetRPickerMaxColor(QRgb c) = 0;
    // Repaints the background swatch for BgkTransparentOn and BgkColor.
    virtual void SetBGKColor() = 0;

    // The colour picker switched off: PickerOn false, the arrow pointer, the
    // reference swatch shown only once a colour was picked, and the picker
    // timer stopped with the pointer overlays it draws.
    virtual void PickerOffSteps() = 0;

    // Icons of the work, tool-kind and shape buttons for the engine's
    // WorkOn, ModeEraser and ModeShape.
    virtual void SetBBWork() = 0;
    virtual void SetToolMode() = 0;
    virtual void SetBBShape() = 0;

    // Label texts; the size labels redraw at once.
    virtual void SetLabelColorText(const QString& text) = 0;
    virtual void SetLabelToleranceText(const QString& text) = 0;
    virtual void SetLabelSizeXText(const QString& text) = 0;
    virtual void SetLabelSizeYText(const QString& text) = 0;

    // Applies a table of control states: for each control, its enabled state
    // first, then its shown state, then its icon, skipping every Leave; then,
    // when asked, redraws the whole window at once.
    virtual void ApplyControls(const OpenSaveSharePict::ControlStates& states) = 0;
};
