#pragma once

#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// A progress bar that keeps every value it is given.
class FakeProgress : public platform::ProgressDisplay {
public:
    void setVisible(bool on) override { visible_ = on; (on ? shows : hides)++; if (on) values.clear(); }
    bool isVisible() const override { return visible_; }
    void setMaximum(int m) override { maximum_ = m; }
    int maximum() const override { return maximum_; }
    void setValue(int v) override { value_ = v; values.append(v); }
    int value() const override { return value_; }
    void refresh() override
    {
        ++refreshes;
        if (onRefresh)
            onRefresh();
    }

    QList<int> values; // since the last show, the initial 0 included
    int shows = 0, hides = 0, refreshes = 0;
    std::function<void()> onRefresh; // runs at every refresh, after the count

private:
    bool visible_ = false;
    int maximum_ = 0;
    int value_ = 0;
};

// The main window as the engine sees it, recording what the engine asks.
class FakeMainWindow : public MainWindowServices {
public:
    explicit FakeMainWindow(int heightMax = 1000, int canvas = 512);

    int CanvasWidth() const override { return canvas_; }
    int CanvasHeight() const override { return canvas_; }
    platform::Graphics BackG() override { return platform::Graphics(&backdrop); }
    platform::Graphics CnvG() override { return platform::Graphics(&surface); }
    void CanvasSurfaceChanged() override { ++surfaceChanges; }
    void WipeCanvasSurface() override;
    void CLS() override;
    platform::ProgressDisplay& PBMask() override { return progress; }
    QRgb RPickerColor() const override { return rPicker; }
    void SetRPickerColor(QRgb c) override { rPicker = c & 0xFFFFFF; }
    void SetRPickerMinColor(QRgb c) override { rPickerMin = c & 0xFFFFFF; calls << "SetRPickerMinColor"; }
    void SetRPickerMaxColor(QRgb c) override { rPickerMax = c & 0xFFFFFF; calls << "SetRPickerMaxColor"; }
    void SetBGKColor() override { calls << "SetBGKColor"; }
    void PickerOffSteps() override { OpenSaveSharePict::PickerOn = false; calls << "PickerOffSteps"; }
    void SetBBWork() override { calls << "SetBBWork"; }
    void SetToolMode() override { calls << "SetToolMode"; }
    void SetBBShape() override { calls << "SetBBShape"; }
    void SetLabelColorText(const QString& t) override { labelColor = t; }
    void SetLabelToleranceText(const QString& t) override { labelTolerance = t; }
    void SetLabelSizeXText(const QString& t) override { labelSizeX = t; }
    void SetLabelSizeYText(const QString& t) override { labelSizeY = t; }
    void ApplyControls(const OpenSaveSharePict::ControlStates& states) override;

    // The last value written to a control's cell; Leave while never written.
    OpenSaveSharePict::Setting visible(OpenSaveSharePict::Control c) const;
    OpenSaveSharePict::Setting enabled(OpenSaveSharePict::Control c) const;
    OpenSaveSharePict::ButtonIcon icon(OpenSaveSharePict::Control c) const;
    // Forgets what was written, so a test sees what the next call writes.
    void clearControls();

    QImage backdrop, surface; // the surface is transparent where nothing was drawn
    FakeProgress progress;
    QRgb rPicker = 0, rPickerMin = 0, rPickerMax = 0;
    QString labelColor = QStringLiteral("unset"), labelTolerance, labelSizeX, labelSizeY;
    QStringList calls;
    int clsCount = 0, wipes = 0, surfaceChanges = 0, windowRedraws = 0;

private:
    int canvas_;
    std::array<OpenSaveSharePict::ControlState, OpenSaveSharePict::kControlCount> cells_{};
};
