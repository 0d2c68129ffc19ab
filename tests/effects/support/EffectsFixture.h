#pragma once

#include "effects/EffectsHost.h"
#include "shared/ModalDriver.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;
class FakeMainWindow;
class TIndicatorsOverLay;

// What the effect dialogs' tests stand on: the interface pictures of the
// build, the English texts, a recording main window for the engine with a
// cropped picture in memory, the main window's view and a bubble host.
struct EffectsFixture {
    EffectsFixture();
    ~EffectsFixture();

    // A cropped picture (and mask) of the canvas's size is being edited, state 0 stored.
    void StartEditing(const QImage& picture, const QImage& mask);

    static inline const QRect Content{100, 40, 620, 650};
    static inline const QString QuickHelpTag = QStringLiteral("Quick help, main window");
    EffectsHost::MainWindowView view{Content, {512, 512}, QuickHelpTag};

    std::unique_ptr<QTemporaryDir> temp;
    std::unique_ptr<FakeMainWindow> mw;
    std::unique_ptr<QWidget> tourWindow;
    TIndicatorsOverLay* bubble = nullptr;
};

// A picture of four coloured quarters, and a mask black with a white square
// in its top-left quarter.
QImage Quarters(int side);
QImage MaskWithWhiteCorner(int side);

// The number of pixels of one colour, alpha ignored.
int CountColor(const QImage& image, QRgb color);
