/*
 * Lets engine code run without a user interface by answering the main window's calls from memory.
 * Two 512 x 512 images serve as the canvas layers, and the progress bar is three plain fields
 * behind the display interface. Graphics are handed out on images the window owns, so the window
 * must outlive them.
 */
#pragma once

#include "engine/MainWindowServices.h"

#include <QImage>

// A main window that does nothing but hold the canvas layers and a bar.
class BenchProgress : public platform::ProgressDisplay {
public:
    void setVisible(bool on) override { visible_ = on; }
    bool isVisible() const override { return visible_; }
    void setMaximum(int m) override { maximum_ = m; }
    int maximum() const override { return maximum_; }
    void setValue(int v) override { value_ = v; }
    int value() const override { return value_; }
    // Nothing is painted here, so progress reports cost the engine little more than the virtual
    // calls.
    void refresh() override {}

private:
    bool visible_ = false;
    int maximum_ = 0, value_ = 0;
};

class BenchWindow : public MainWindowServices {
public:
    BenchWindow()
        : backdrop_(512, 512, QImage::Format_RGB32), surface_(512, 512, QImage::Format_ARGB32)
    {
        MWHeightMax = 1000;
    }
    // The width and height must agree with the image sizes given in the constructor.
    int CanvasWidth() const override { return 512; }
    int CanvasHeight() const override { return 512; }
    platform::Graphics BackG() override { return platform::Graphics(&backdrop_); }
    platform::Graphics CnvG() override { return platform::Graphics(&surface_); }
    void CanvasSurfaceChanged() override {}
    // Zero is fully transparent in ARGB32, so the backdrop shows through a wiped surface.
    void WipeCanvasSurface() override { surface_.fill(0u); }
    void CLS() override { backdrop_.fill(0xFFC0C0C0u); surface_.fill(0u); }
    platform::ProgressDisplay& PBMask() override { return progress_; }
    // A fixed answer: the setters below ignore their colour, so a picker colour set by the engine
    // is not read back.
    QRgb RPickerColor() const override { return 0x4080C0; }
    void SetRPickerColor(QRgb) override {}
    void SetRPickerMinColor(QRgb) override {}
    void SetRPickerMaxColor(QRgb) override {}
    void SetBGKColor() override {}
    void PickerOffSteps() override {}
    void SetBBWork() override {}
    void SetToolMode() override {}
    void SetBBShape() override {}
    void SetLabelColorText(const QString&) override {}
    void SetLabelToleranceText(const QString&) override {}
    void SetLabelSizeXText(const QString&) override {}
    void SetLabelSizeYText(const QString&) override {}
    void ApplyControls(const OpenSaveSharePict::ControlStates&) override {}

private:
    QImage backdrop_, surface_;
    BenchProgress progress_;
};
