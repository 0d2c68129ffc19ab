#pragma once

// The window's own part: the widget it lays its controls on and the controls
// themselves, one pointer each, in creation order. Every source of the window
// includes this header and uses the controls directly; nothing outside the
// window reaches them (tests find them by their object names).
#include "MW.h"

class QLabel;
class TIndicatorsOverLay;

namespace platform {
class OvalSwatch;
} // namespace platform

struct MW::Controls {
    QWidget* content = nullptr;

    platform::Canvas* CCnvs = nullptr;
    platform::BevelButton* BBOpen = nullptr;
    platform::BevelButton* BBPicker = nullptr;
    QLabel* LabelColor = nullptr;
    platform::RectangleSwatch* RPicker = nullptr;
    platform::Canvas* CBgk = nullptr;
    platform::BevelButton* BBShapeKind = nullptr;
    platform::Canvas* BBToolMode = nullptr;
    platform::BevelButton* BBGo = nullptr;
    CSliderH* CSliderH1 = nullptr;
    QLabel* LabelTolerance = nullptr;
    platform::RectangleSwatch* RPickerMax = nullptr;
    platform::RectangleSwatch* RPickerMin = nullptr;
    platform::ProgressBarAdaptor* PBMask = nullptr;
    platform::BevelButton* BBWork = nullptr;
    QLabel* LabelSizeX = nullptr;
    platform::UpDownArrows* UDX = nullptr;
    platform::UpDownArrows* UDY = nullptr;
    QLabel* LabelSizeY = nullptr;
    platform::BevelButton* BBUndo = nullptr;
    platform::BevelButton* BBRedo = nullptr;
    platform::BevelButton* BBHasChanged = nullptr;
    platform::BevelButton* BBGetCrop = nullptr;
    platform::BevelButton* BBBlur = nullptr;
    platform::BevelButton* BBSharper = nullptr;
    platform::BevelButton* BBInvert = nullptr;
    platform::BevelButton* BBSaveAs = nullptr;
    platform::BevelButton* BBUpdate = nullptr;
    platform::BevelButton* BBPrefs = nullptr;
    platform::BevelButton* BBHelp = nullptr;
    QTimer* TimerPicker = nullptr;
    platform::BevelButton* BBRecents = nullptr;
    platform::BevelButton* BBVignette = nullptr;
    platform::BevelButton* BBMirror = nullptr;
    platform::RectangleSwatch* RectColorToChange = nullptr;
    platform::RectangleSwatch* RectSubStitutionColor = nullptr;
    platform::BevelButton* BBIndic = nullptr;
    platform::BevelButton* BBAbout = nullptr;
    platform::BevelButton* BBEraseMask = nullptr;
    platform::BevelButton* BBZazizIrud = nullptr;
    TIndicatorsOverLay* IndicatorsOverLay_A = nullptr;
    platform::OvalSwatch* OvalIntant = nullptr;
    platform::OvalSwatch* OvalPerm = nullptr;
};
