// The window's 43 controls, created in one fixed order with their design
// values, each event bound here once to the handler named after it, and the
// accessors that reach them.
#include "MWControls.h"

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
    Controls& c = *controls_;
    QWidget* const w = c.content;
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

    c.CCnvs = MakeCanvas(w, "CCnvs", {52, 50, 250, 250}, true, nullptr);
    CCnvs()->MouseMove = [this](Canvas& c, int x, int y) { CCnvs_MouseMove(c, x, y); };
    CCnvs()->MouseEnter = [this](Canvas& c) { CCnvs_MouseEnter(c); };
    CCnvs()->MouseExit = [this](Canvas& c) { CCnvs_MouseExit(c); };
    CCnvs()->MouseDown = [this](Canvas& c, int x, int y) { return CCnvs_MouseDown(c, x, y); };
    CCnvs()->MouseDrag = [this](Canvas& c, int x, int y) { CCnvs_MouseDrag(c, x, y); };
    CCnvs()->MouseUp = [this](Canvas& c, int x, int y) { CCnvs_MouseUp(c, x, y); };
    CCnvs()->ConstructContextualMenu = [this](Canvas& c, QMenu& base, int x, int y) {
        CCnvs_ConstructContextualMenu(c, base, x, y);
    };
    CCnvs()->ContextualMenuAction = [this](Canvas& c, QAction& item) { CCnvs_ContextualMenuAction(c, item); };

    c.BBOpen = bevel("BBOpen", {14, 6, 32, 32}, FileOpen32x32(), true, true, &MW::BBOpen_Action, this);
    c.BBPicker = bevel("BBPicker", {54, 6, 32, 32}, Tools_Picker_Icon(), true, true, &MW::BBPicker_Action, this);
    c.LabelColor = MakeLabel(w, "LabelColor", {20, 615, 94, 16}, QStringLiteral("(255,255,255)"),
                            Qt::AlignHCenter, false, 0, true);
    c.RPicker = MakeSwatch(w, "RPicker", {52, 580, 20, 20}, kWhite, false);
    RPicker()->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPicker_MouseMove(r, x, y); };
    RPicker()->MouseExit = [this](RectangleSwatch& r) { RPicker_MouseExit(r); };
    c.CBgk = MakeCanvas(w, "CBgk", {127, 6, 32, 32}, false, Transparent32x32());
    CBgk()->MouseDown = [this](Canvas& c, int x, int y) { return CBgk_MouseDown(c, x, y); };
    c.BBShapeKind = bevel("BBShapeKind", {198, 6, 32, 32}, XTools_Line_Icon32x32(), true, true,
                         &MW::BBShapeKind_Action, this);
    c.BBToolMode = MakeCanvas(w, "BBToolMode", {162, 6, 32, 32}, true, Tools_Eraser_Icon());
    BBToolMode()->ConstructContextualMenu = [this](Canvas& c, QMenu& base, int x, int y) {
        BBToolMode_ConstructContextualMenu(c, base, x, y);
    };
    BBToolMode()->ContextualMenuAction = [this](Canvas& c, QAction& item) {
        BBToolMode_ContextualMenuAction(c, item);
    };
    BBToolMode()->MouseDown = [this](Canvas& c, int x, int y) { return BBToolMode_MouseDown(c, x, y); };
    c.BBGo = bevel("BBGo", {509, 578, 32, 32}, Mask(), true, true, &MW::BBGo_Action, this);
    c.CSliderH1 = Place(new CSliderH(w), "CSliderH1", {204, 578, 300, 29}, true);
    connect(CSliderH1(), &CSliderH::ValueChanged, this,
            [this](double value) { CSliderH1_ValueChanged(*CSliderH1(), value); });
    c.LabelTolerance = MakeLabel(w, "LabelTolerance", {100, 583, 79, 20}, QStringLiteral("Tolerance"),
                                Qt::AlignRight, false, 0, true);
    c.RPickerMax = MakeSwatch(w, "RPickerMax", {84, 580, 20, 20}, kWhite, false);
    RPickerMax()->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPickerMax_MouseMove(r, x, y); };
    RPickerMax()->MouseExit = [this](RectangleSwatch& r) { RPickerMax_MouseExit(r); };
    c.RPickerMin = MakeSwatch(w, "RPickerMin", {20, 580, 20, 20}, kWhite, false);
    RPickerMin()->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPickerMin_MouseMove(r, x, y); };
    RPickerMin()->MouseExit = [this](RectangleSwatch& r) { RPickerMin_MouseExit(r); };
    c.PBMask = Place(new platform::ProgressBarAdaptor(w), "PBMask", {116, 619, 380, 15}, false);
    PBMask().setMaximum(100);
    PBMask().setValue(0);
    c.BBWork = bevel("BBWork", {90, 6, 32, 32}, Tools_DoWorkOff_Icon32x32(), true, true,
                    &MW::BBWork_Action, this);
    c.LabelSizeX = MakeLabel(w, "LabelSizeX", {234, 12, 75, 20}, QStringLiteral(" Dx=100 pixels"),
                            Qt::AlignRight, true, 10, false);
    c.UDX = Place(new UpDownArrows(w), "UDX", {314, 12, 13, 23}, false);
    UDX()->Down = [this](UpDownArrows& a) { UDX_Down(a); };
    UDX()->Up = [this](UpDownArrows& a) { UDX_Up(a); };
    c.UDY = Place(new UpDownArrows(w), "UDY", {408, 12, 13, 23}, false);
    UDY()->Up = [this](UpDownArrows& a) { UDY_Up(a); };
    UDY()->Down = [this](UpDownArrows& a) { UDY_Down(a); };
    c.LabelSizeY = MakeLabel(w, "LabelSizeY", {331, 12, 75, 20}, QStringLiteral(" Dy=100 pixels"),
                            Qt::AlignRight, true, 10, false);
    c.BBUndo = bevel("BBUndo", {468, 6, 32, 20}, Undo32x15(), false, true, &MW::BBUndo_Action, this);
    c.BBRedo = bevel("BBRedo", {468, 26, 32, 20}, Redo32x15(), false, true, &MW::BBRedo_Action, this);
    // Only an indicator: pressing it does nothing.
    c.BBHasChanged = bevel("BBHasChanged", {435, 12, 20, 20}, IconeUntouch20x20(), true, true, nullptr, this);
    c.BBGetCrop = bevel("BBGetCrop", {14, 80, 32, 32}, Crop(), true, true, &MW::BBGetCrop_Action, this);
    c.BBBlur = bevel("BBBlur", {540, 6, 32, 32}, IconeBlur28x28(), true, true, &MW::BBBlur_Action, this);
    c.BBSharper = bevel("BBSharper", {576, 6, 32, 32}, IconeSharper28x28(), true, true,
                       &MW::BBSharper_Action, this);
    c.BBInvert = bevel("BBInvert", {504, 6, 32, 32}, UnMask(), true, true, &MW::BBInvert_Action, this);
    c.BBSaveAs = bevel("BBSaveAs", {14, 43, 32, 32}, IconeSaveAs(), true, false, &MW::BBSaveAs_Action, this);
    c.BBUpdate = bevel("BBUpdate", {14, 500, 32, 32}, Update32x32(), true, true, &MW::BBUpdate_Action, this);
    c.BBPrefs = bevel("BBPrefs", {14, 464, 32, 32}, Preferences32x32(), true, true, &MW::BBPrefs_Action, this);
    c.BBHelp = bevel("BBHelp", {14, 428, 32, 32}, IconeQuestionMark32x32(), true, true,
                    &MW::BBHelp_Action, this);
}

void MW::_CreateControls1()
{
    Controls& c = *controls_;
    QWidget* const w = c.content;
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
    c.TimerPicker = new QTimer(this);
    TimerPicker()->setObjectName(QStringLiteral("TimerPicker"));
    TimerPicker()->setSingleShot(false);
    TimerPicker()->setInterval(10);
    connect(TimerPicker(), &QTimer::timeout, this, [this] { TimerPicker_Action(*TimerPicker()); });
    TimerPicker()->start();

    c.BBRecents = bevel("BBRecents", {14, 392, 32, 32}, IconeClock32x32(), true, &MW::BBRecents_Action);
    c.BBVignette = bevel("BBVignette", {576, 88, 32, 32}, Vignette(), true, &MW::BBVignette_Action);
    c.BBMirror = bevel("BBMirror", {576, 129, 32, 32}, IconeMirror(), true, &MW::BBMirror_Action);
    c.RectColorToChange = MakeSwatch(w, "RectColorToChange", {576, 175, 32, 32}, kSwatchGrey, false);
    RectColorToChange()->MouseDown = [this](RectangleSwatch& r, int x, int y) {
        return RectColorToChange_MouseDown(r, x, y);
    };
    c.RectSubStitutionColor = MakeSwatch(w, "RectSubStitutionColor", {576, 254, 32, 32}, kSwatchGrey, false);
    RectSubStitutionColor()->MouseDown = [this](RectangleSwatch& r, int x, int y) {
        return RectSubStitutionColor_MouseDown(r, x, y);
    };
    c.BBIndic = bevel("BBIndic", {576, 216, 32, 32}, ArrowDownOrange32x32Disabled(), false, &MW::BBIndic_Action);
    c.BBAbout = bevel("BBAbout", {14, 354, 32, 32}, Icon32(), true, &MW::BBAbout_Action);
    c.BBEraseMask = bevel("BBEraseMask", {576, 42, 32, 32}, IconeEraseMask32x32(), true,
                         &MW::BBEraseMask_Action);
    c.BBZazizIrud = bevel("BBZazizIrud", {20, 538, 20, 20}, ZazizIrud20x20(), true, &MW::BBZazizIrud_Action);

    // The bubble host is never shown: the bubble has an overlay window of its own.
    c.IndicatorsOverLay_A = Place(new TIndicatorsOverLay(w), "IndicatorsOverLay_A", {291, 543, 115, 15}, false);
    IndicatorsOverLay_A()->JustifType = 0;
    IndicatorsOverLay_A()->TextWidth = 0;
    IndicatorModule::SetBubbleHost(IndicatorsOverLay_A());

    c.OvalIntant = MakeLight(w, "OvalIntant", {576, 420, 32, 32});
    c.OvalPerm = MakeLight(w, "OvalPerm", {576, 456, 32, 32});
}

QWidget* MW::Control(const QString& name) const
{
    return Content()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// --- The accessors, one per control ------------------------------------------

platform::Canvas* MW::CCnvs() const
{
    return controls_->CCnvs;
}

platform::BevelButton* MW::BBOpen() const
{
    return controls_->BBOpen;
}

platform::BevelButton* MW::BBPicker() const
{
    return controls_->BBPicker;
}

QLabel* MW::LabelColor() const
{
    return controls_->LabelColor;
}

platform::RectangleSwatch* MW::RPicker() const
{
    return controls_->RPicker;
}

platform::Canvas* MW::CBgk() const
{
    return controls_->CBgk;
}

platform::BevelButton* MW::BBShapeKind() const
{
    return controls_->BBShapeKind;
}

platform::Canvas* MW::BBToolMode() const
{
    return controls_->BBToolMode;
}

platform::BevelButton* MW::BBGo() const
{
    return controls_->BBGo;
}

CSliderH* MW::CSliderH1() const
{
    return controls_->CSliderH1;
}

QLabel* MW::LabelTolerance() const
{
    return controls_->LabelTolerance;
}

platform::RectangleSwatch* MW::RPickerMax() const
{
    return controls_->RPickerMax;
}

platform::RectangleSwatch* MW::RPickerMin() const
{
    return controls_->RPickerMin;
}

platform::ProgressBarAdaptor& MW::PBMask()
{
    return *controls_->PBMask;
}

platform::BevelButton* MW::BBWork() const
{
    return controls_->BBWork;
}

QLabel* MW::LabelSizeX() const
{
    return controls_->LabelSizeX;
}

platform::UpDownArrows* MW::UDX() const
{
    return controls_->UDX;
}

platform::UpDownArrows* MW::UDY() const
{
    return controls_->UDY;
}

QLabel* MW::LabelSizeY() const
{
    return controls_->LabelSizeY;
}

platform::BevelButton* MW::BBUndo() const
{
    return controls_->BBUndo;
}

platform::BevelButton* MW::BBRedo() const
{
    return controls_->BBRedo;
}

platform::BevelButton* MW::BBHasChanged() const
{
    return controls_->BBHasChanged;
}

platform::BevelButton* MW::BBGetCrop() const
{
    return controls_->BBGetCrop;
}

platform::BevelButton* MW::BBBlur() const
{
    return controls_->BBBlur;
}

platform::BevelButton* MW::BBSharper() const
{
    return controls_->BBSharper;
}

platform::BevelButton* MW::BBInvert() const
{
    return controls_->BBInvert;
}

platform::BevelButton* MW::BBSaveAs() const
{
    return controls_->BBSaveAs;
}

platform::BevelButton* MW::BBUpdate() const
{
    return controls_->BBUpdate;
}

platform::BevelButton* MW::BBPrefs() const
{
    return controls_->BBPrefs;
}

platform::BevelButton* MW::BBHelp() const
{
    return controls_->BBHelp;
}

QTimer* MW::TimerPicker() const
{
    return controls_->TimerPicker;
}

platform::BevelButton* MW::BBRecents() const
{
    return controls_->BBRecents;
}

platform::BevelButton* MW::BBVignette() const
{
    return controls_->BBVignette;
}

platform::BevelButton* MW::BBMirror() const
{
    return controls_->BBMirror;
}

platform::RectangleSwatch* MW::RectColorToChange() const
{
    return controls_->RectColorToChange;
}

platform::RectangleSwatch* MW::RectSubStitutionColor() const
{
    return controls_->RectSubStitutionColor;
}

platform::BevelButton* MW::BBIndic() const
{
    return controls_->BBIndic;
}

platform::BevelButton* MW::BBAbout() const
{
    return controls_->BBAbout;
}

platform::BevelButton* MW::BBEraseMask() const
{
    return controls_->BBEraseMask;
}

platform::BevelButton* MW::BBZazizIrud() const
{
    return controls_->BBZazizIrud;
}

TIndicatorsOverLay* MW::IndicatorsOverLay_A() const
{
    return controls_->IndicatorsOverLay_A;
}

platform::OvalSwatch* MW::OvalIntant() const
{
    return controls_->OvalIntant;
}

platform::OvalSwatch* MW::OvalPerm() const
{
    return controls_->OvalPerm;
}

QWidget* MW::Content() const
{
    return controls_->content;
}
