// The window's 43 controls, created in one fixed order with their design
// values, each event bound here once to the handler named after it.
#include "MW.h"

#include "appstate/InterfacePictures.h"
#include "controls/CSliderH.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/UpDownArrows.h"
#include "zazizirud/tour/IndicatorModule.h"
#include "zazizirud/tour/TIndicatorsOverLay.h"

#include <QLabel>
#include <QTimer>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kSwatchGrey = 0x7F7F7F;

// Every control: its name, its design rectangle and its shown state; none
// takes the keyboard focus.
template <class Control>
Control* Place(Control* control, const char* name, QRect rect, bool shown)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    control->setFocusPolicy(Qt::NoFocus);
    control->setVisible(shown);
    return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect rect, const QString& text,
                  Qt::Alignment alignment, bool transparent, int textSize, bool shown)
{
    auto* label = Place(new QLabel(text, parent), name, rect, shown);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(kWhite));
    palette.setColor(QPalette::Window, QColor(MW::BackColor));
    label->setPalette(palette);
    label->setAutoFillBackground(!transparent);
    if (textSize > 0) {
        // A text size counts pixels, as a point did on the framework's screens.
        QFont font = label->font();
        font.setPixelSize(textSize);
        label->setFont(font);
    }
    return label;
}

platform::RectangleSwatch* MakeSwatch(QWidget* parent, const char* name, QRect rect, QRgb fill,
                                      bool shown)
{
    auto* swatch = Place(new platform::RectangleSwatch(parent), name, rect, shown);
    swatch->setBorderWidth(1);
    swatch->setTopLeftColor(kBlack);
    swatch->setBottomRightColor(kBlack);
    swatch->setFillColor(fill);
    return swatch;
}

platform::OvalSwatch* MakeLight(QWidget* parent, const char* name, QRect rect)
{
    auto* light = Place(new platform::OvalSwatch(parent), name, rect, true);
    light->setFillColor(kWhite);
    light->setBorderWidth(1);
    light->setBorderColor(kBlack);
    return light;
}

platform::Canvas* MakeCanvas(QWidget* parent, const char* name, QRect rect, bool shown,
                             const platform::PictureRef& backdrop)
{
    auto* canvas = Place(new platform::Canvas(parent), name, rect, shown);
    if (backdrop)
        canvas->setBackdrop(backdrop);
    return canvas;
}

} // namespace

void MW::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void MW::_CreateControls0()
{
    QWidget* const w = content_;
    using platform::BevelButton;
    using platform::Canvas;
    using platform::RectangleSwatch;
    using platform::UpDownArrows;
    // A bevel button with its icon, bound to its Action handler when it has one.
    const auto bevel = [w](const char* name, QRect rect, const platform::PictureRef& icon,
                           bool shown, bool enabled, void (MW::*handler)(BevelButton&), MW* self) {
        auto* button = Place(new BevelButton(w), name, rect, shown);
        button->setIconPicture(icon);
        button->setEnabled(enabled);
        if (handler)
            button->Action = [self, handler](BevelButton& b) { (self->*handler)(b); };
        return button;
    };

    CCnvs_ = MakeCanvas(w, "CCnvs", {52, 50, 250, 250}, true, nullptr);
    CCnvs_->MouseMove = [this](Canvas& c, int x, int y) { CCnvs_MouseMove(c, x, y); };
    CCnvs_->MouseEnter = [this](Canvas& c) { CCnvs_MouseEnter(c); };
    CCnvs_->MouseExit = [this](Canvas& c) { CCnvs_MouseExit(c); };
    CCnvs_->MouseDown = [this](Canvas& c, int x, int y) { return CCnvs_MouseDown(c, x, y); };
    CCnvs_->MouseDrag = [this](Canvas& c, int x, int y) { CCnvs_MouseDrag(c, x, y); };
    CCnvs_->MouseUp = [this](Canvas& c, int x, int y) { CCnvs_MouseUp(c, x, y); };
    CCnvs_->ConstructContextualMenu = [this](Canvas& c, QMenu& base, int x, int y) {
        CCnvs_ConstructContextualMenu(c, base, x, y);
    };
    CCnvs_->ContextualMenuAction = [this](Canvas& c, QAction& item) { CCnvs_ContextualMenuAction(c, item); };

    BBOpen_ = bevel("BBOpen", {14, 6, 32, 32}, FileOpen32x32(), true, true, &MW::BBOpen_Action, this);
    BBPicker_ = bevel("BBPicker", {54, 6, 32, 32}, Tools_Picker_Icon(), true, true, &MW::BBPicker_Action, this);
    LabelColor_ = MakeLabel(w, "LabelColor", {20, 615, 94, 16}, QStringLiteral("(255,255,255)"),
                            Qt::AlignHCenter, false, 0, true);
    RPicker_ = MakeSwatch(w, "RPicker", {52, 580, 20, 20}, kWhite, false);
    RPicker_->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPicker_MouseMove(r, x, y); };
    RPicker_->MouseExit = [this](RectangleSwatch& r) { RPicker_MouseExit(r); };
    CBgk_ = MakeCanvas(w, "CBgk", {127, 6, 32, 32}, false, Transparent32x32());
    CBgk_->MouseDown = [this](Canvas& c, int x, int y) { return CBgk_MouseDown(c, x, y); };
    BBShapeKind_ = bevel("BBShapeKind", {198, 6, 32, 32}, XTools_Line_Icon32x32(), true, true,
                         &MW::BBShapeKind_Action, this);
    BBToolMode_ = MakeCanvas(w, "BBToolMode", {162, 6, 32, 32}, true, Tools_Eraser_Icon());
    BBToolMode_->ConstructContextualMenu = [this](Canvas& c, QMenu& base, int x, int y) {
        BBToolMode_ConstructContextualMenu(c, base, x, y);
    };
    BBToolMode_->ContextualMenuAction = [this](Canvas& c, QAction& item) {
        BBToolMode_ContextualMenuAction(c, item);
    };
    BBToolMode_->MouseDown = [this](Canvas& c, int x, int y) { return BBToolMode_MouseDown(c, x, y); };
    BBGo_ = bevel("BBGo", {509, 578, 32, 32}, Mask(), true, true, &MW::BBGo_Action, this);
    CSliderH1_ = Place(new CSliderH(w), "CSliderH1", {204, 578, 300, 29}, true);
    connect(CSliderH1_, &CSliderH::ValueChanged, this,
            [this](double value) { CSliderH1_ValueChanged(*CSliderH1_, value); });
    LabelTolerance_ = MakeLabel(w, "LabelTolerance", {100, 583, 79, 20}, QStringLiteral("Tolerance"),
                                Qt::AlignRight, false, 0, true);
    RPickerMax_ = MakeSwatch(w, "RPickerMax", {84, 580, 20, 20}, kWhite, false);
    RPickerMax_->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPickerMax_MouseMove(r, x, y); };
    RPickerMax_->MouseExit = [this](RectangleSwatch& r) { RPickerMax_MouseExit(r); };
    RPickerMin_ = MakeSwatch(w, "RPickerMin", {20, 580, 20, 20}, kWhite, false);
    RPickerMin_->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPickerMin_MouseMove(r, x, y); };
    RPickerMin_->MouseExit = [this](RectangleSwatch& r) { RPickerMin_MouseExit(r); };
    PBMask_ = Place(new platform::ProgressBarAdaptor(w), "PBMask", {116, 619, 380, 15}, false);
    PBMask_->setMaximum(100);
    PBMask_->setValue(0);
    BBWork_ = bevel("BBWork", {90, 6, 32, 32}, Tools_DoWorkOff_Icon32x32(), true, true,
                    &MW::BBWork_Action, this);
    LabelSizeX_ = MakeLabel(w, "LabelSizeX", {234, 12, 75, 20}, QStringLiteral(" Dx=100 pixels"),
                            Qt::AlignRight, true, 10, false);
    UDX_ = Place(new UpDownArrows(w), "UDX", {314, 12, 13, 23}, false);
    UDX_->Down = [this](UpDownArrows& a) { UDX_Down(a); };
    UDX_->Up = [this](UpDownArrows& a) { UDX_Up(a); };
    UDY_ = Place(new UpDownArrows(w), "UDY", {408, 12, 13, 23}, false);
    UDY_->Up = [this](UpDownArrows& a) { UDY_Up(a); };
    UDY_->Down = [this](UpDownArrows& a) { UDY_Down(a); };
    LabelSizeY_ = MakeLabel(w, "LabelSizeY", {331, 12, 75, 20}, QStringLiteral(" Dy=100 pixels"),
                            Qt::AlignRight, true, 10, false);
    BBUndo_ = bevel("BBUndo", {468, 6, 32, 20}, Undo32x15(), false, true, &MW::BBUndo_Action, this);
    BBRedo_ = bevel("BBRedo", {468, 26, 32, 20}, Redo32x15(), false, true, &MW::BBRedo_Action, this);
    // Only an indicator: pressing it does nothing.
    BBHasChanged_ = bevel("BBHasChanged", {435, 12, 20, 20}, IconeUntouch20x20(), true, true, nullptr, this);
    BBGetCrop_ = bevel("BBGetCrop", {14, 80, 32, 32}, Crop(), true, true, &MW::BBGetCrop_Action, this);
    BBBlur_ = bevel("BBBlur", {540, 6, 32, 32}, IconeBlur28x28(), true, true, &MW::BBBlur_Action, this);
    BBSharper_ = bevel("BBSharper", {576, 6, 32, 32}, IconeSharper28x28(), true, true,
                       &MW::BBSharper_Action, this);
    BBInvert_ = bevel("BBInvert", {504, 6, 32, 32}, UnMask(), true, true, &MW::BBInvert_Action, this);
    BBSaveAs_ = bevel("BBSaveAs", {14, 43, 32, 32}, IconeSaveAs(), true, false, &MW::BBSaveAs_Action, this);
    BBUpdate_ = bevel("BBUpdate", {14, 500, 32, 32}, Update32x32(), true, true, &MW::BBUpdate_Action, this);
    BBPrefs_ = bevel("BBPrefs", {14, 464, 32, 32}, Preferences32x32(), true, true, &MW::BBPrefs_Action, this);
    BBHelp_ = bevel("BBHelp", {14, 428, 32, 32}, IconeQuestionMark32x32(), true, true,
                    &MW::BBHelp_Action, this);
}

void MW::_CreateControls1()
{
    QWidget* const w = content_;
    using platform::BevelButton;
    using platform::RectangleSwatch;
    const auto bevel = [w, this](const char* name, QRect rect, const platform::PictureRef& icon,
                                 bool shown, void (MW::*handler)(BevelButton&)) {
        auto* button = Place(new BevelButton(w), name, rect, shown);
        button->setIconPicture(icon);
        button->Action = [this, handler](BevelButton& b) { (this->*handler)(b); };
        return button;
    };

    // Repeating, every 10 ms; its own tick stops it while nothing needs it.
    TimerPicker_ = new QTimer(this);
    TimerPicker_->setObjectName(QStringLiteral("TimerPicker"));
    TimerPicker_->setSingleShot(false);
    TimerPicker_->setInterval(10);
    connect(TimerPicker_, &QTimer::timeout, this, [this] { TimerPicker_Action(*TimerPicker_); });
    TimerPicker_->start();

    BBRecents_ = bevel("BBRecents", {14, 392, 32, 32}, IconeClock32x32(), true, &MW::BBRecents_Action);
    BBVignette_ = bevel("BBVignette", {576, 88, 32, 32}, Vignette(), true, &MW::BBVignette_Action);
    BBMirror_ = bevel("BBMirror", {576, 129, 32, 32}, IconeMirror(), true, &MW::BBMirror_Action);
    RectColorToChange_ = MakeSwatch(w, "RectColorToChange", {576, 175, 32, 32}, kSwatchGrey, false);
    RectColorToChange_->MouseDown = [this](RectangleSwatch& r, int x, int y) {
        return RectColorToChange_MouseDown(r, x, y);
    };
    RectSubStitutionColor_ = MakeSwatch(w, "RectSubStitutionColor", {576, 254, 32, 32}, kSwatchGrey, false);
    RectSubStitutionColor_->MouseDown = [this](RectangleSwatch& r, int x, int y) {
        return RectSubStitutionColor_MouseDown(r, x, y);
    };
    BBIndic_ = bevel("BBIndic", {576, 216, 32, 32}, ArrowDownOrange32x32Disabled(), false, &MW::BBIndic_Action);
    BBAbout_ = bevel("BBAbout", {14, 354, 32, 32}, Icon32(), true, &MW::BBAbout_Action);
    BBEraseMask_ = bevel("BBEraseMask", {576, 42, 32, 32}, IconeEraseMask32x32(), true,
                         &MW::BBEraseMask_Action);
    BBZazizIrud_ = bevel("BBZazizIrud", {20, 538, 20, 20}, ZazizIrud20x20(), true, &MW::BBZazizIrud_Action);

    // The bubble host is never shown: the bubble has an overlay window of its own.
    IndicatorsOverLay_A_ = Place(new TIndicatorsOverLay(w), "IndicatorsOverLay_A", {291, 543, 115, 15}, false);
    IndicatorsOverLay_A_->JustifType = 0;
    IndicatorsOverLay_A_->TextWidth = 0;
    IndicatorModule::SetBubbleHost(IndicatorsOverLay_A_);

    OvalIntant_ = MakeLight(w, "OvalIntant", {576, 420, 32, 32});
    OvalPerm_ = MakeLight(w, "OvalPerm", {576, 456, 32, 32});
}

QWidget* MW::Control(const QString& name) const
{
    return content_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}
