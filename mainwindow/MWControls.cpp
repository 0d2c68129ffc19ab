// The window's 43 controls, created in one fixed order with their design
// values, each event bound here once to the handler named after it.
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

// Colours are written as 0xRRGGBB with a zero alpha byte. QColor built from a QRgb ignores that
// byte, so the label text still comes out opaque.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
// Also the starting substitution colour: until the swatch is refilled, SubstitutionColor() returns
// 0x7F7F7F, which is 127 for red, green and blue.
constexpr QRgb kSwatchGrey = 0x7F7F7F;

// Every control: its name, its design rectangle and its shown state; none
// takes the keyboard focus.
template <class Control>
Control* Place(Control* control, const char* name, QRect rect, bool shown)
{
    // This name is the key for MW::Control(), so renaming a control here breaks look-ups by the
    // old name.
    control->setObjectName(QString::fromLatin1(name));
    // The rectangle is x, y, width, height in the parent's coordinates.
    control->setGeometry(rect);
    control->setFocusPolicy(Qt::NoFocus);
    control->setVisible(shown);
    // Returned with its own type, so a caller can create, place and store a control in one
    // statement.
    return control;
}

// The caller gives only the horizontal alignment; vertical centring is added here. A textSize of 0
// keeps the font the label already has, and 10 gives letters sized at 10 pixels.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect rect, const QString& text,
                  Qt::Alignment alignment, bool transparent, int textSize, bool shown)
{
    auto* label = Place(new QLabel(text, parent), name, rect, shown);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // With plain text, Qt does not guess the format, so a text that looks like markup is shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(kWhite));
    // Opaque labels stand on the window's own background.
    palette.setColor(QPalette::Window, parent->palette().color(QPalette::Window));
    label->setPalette(palette);
    // The window colour set above shows only when the label fills its own background; a
    // transparent label lets its parent show through.
    label->setAutoFillBackground(!transparent);
    if (textSize > 0) {
        // A text size counts pixels, as a point did on the framework's screens.
        QFont font = label->font();
        font.setPixelSize(textSize);
        label->setFont(font);
    }
    return label;
}

// The swatch takes one colour for its top and left edges and one for the other two; black for both
// gives an even frame one pixel wide.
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

// Lights start white and visible, and keep that colour until ShowReadOuts first fills them.
platform::OvalSwatch* MakeLight(QWidget* parent, const char* name, QRect rect)
{
    auto* light = Place(new platform::OvalSwatch(parent), name, rect, true);
    light->setFillColor(kWhite);
    light->setBorderWidth(1);
    light->setBorderColor(kBlack);
    return light;
}

// A null backdrop is allowed and leaves the canvas without one, as for CCnvs.
platform::Canvas* MakeCanvas(QWidget* parent, const char* name, QRect rect, bool shown,
                             const platform::PictureRef& backdrop)
{
    auto* canvas = Place(new platform::Canvas(parent), name, rect, shown);
    if (backdrop)
        canvas->setBackdrop(backdrop);
    return canvas;
}

} // namespace

// Meant to run once per window, as a second run would add a second set of widgets under the same
// names. The order counts too: Qt stacks a later sibling above an earlier one, so moving a line
// can change which control is on top where two overlap.
void MW::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
}

void MW::_CreateControls0()
{
    // A local shorthand only. The handlers below capture this and reach the controls through
    // controls_, because a reference to this local would be dead by the time an event arrives.
    Controls& ctl = *controls_;
    QWidget* const w = ctl.content;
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
        // Without a handler Action stays unset. The inner lambda copies self and the member
        // pointer, so it does not depend on this helper after the function returns.
        if (handler)
            button->Action = [self, handler](BevelButton& b) { (self->*handler)(b); };
        return button;
    };

    ctl.CCnvs = MakeCanvas(w, "CCnvs", {52, 50, 250, 250}, true, nullptr);
    ctl.CCnvs->MouseMove = [this](Canvas& c, int x, int y) { CCnvs_MouseMove(c, x, y); };
    ctl.CCnvs->MouseEnter = [this](Canvas& c) { CCnvs_MouseEnter(c); };
    ctl.CCnvs->MouseExit = [this](Canvas& c) { CCnvs_MouseExit(c); };
    // The handler's result goes back to the canvas, unlike those of the move, drag and release
    // events. ToolPress, for one, returns true for ovals and rectangles, which paint from the drag
    // events, and false for the segment tool.
    ctl.CCnvs->MouseDown = [this](Canvas& c, int x, int y) { return CCnvs_MouseDown(c, x, y); };
    ctl.CCnvs->MouseDrag = [this](Canvas& c, int x, int y) { CCnvs_MouseDrag(c, x, y); };
    ctl.CCnvs->MouseUp = [this](Canvas& c, int x, int y) { CCnvs_MouseUp(c, x, y); };
    ctl.CCnvs->ConstructContextualMenu = [this](Canvas& c, QMenu& base, int x, int y) {
        CCnvs_ConstructContextualMenu(c, base, x, y);
    };
    ctl.CCnvs->ContextualMenuAction = [this](Canvas& c, QAction& item) { CCnvs_ContextualMenuAction(c, item); };

    ctl.BBOpen = bevel("BBOpen", {14, 6, 32, 32}, FileOpen32x32(), true, true, &MW::BBOpen_Action, this);
    ctl.BBPicker = bevel("BBPicker", {54, 6, 32, 32}, Tools_Picker_Icon(), true, true,
                         &MW::BBPicker_Action, this);
    ctl.LabelColor = MakeLabel(w, "LabelColor", {20, 615, 94, 16}, QStringLiteral("(255,255,255)"),
                               Qt::AlignHCenter, false, 0, true);
    ctl.RPicker = MakeSwatch(w, "RPicker", {52, 580, 20, 20}, kWhite, false);
    ctl.RPicker->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPicker_MouseMove(r, x, y); };
    ctl.RPicker->MouseExit = [this](RectangleSwatch& r) { RPicker_MouseExit(r); };
    ctl.CBgk = MakeCanvas(w, "CBgk", {127, 6, 32, 32}, false, Transparent32x32());
    ctl.CBgk->MouseDown = [this](Canvas& c, int x, int y) { return CBgk_MouseDown(c, x, y); };
    ctl.BBShapeKind = bevel("BBShapeKind", {198, 6, 32, 32}, XTools_Line_Icon32x32(), true, true,
                            &MW::BBShapeKind_Action, this);
    // A canvas in the place of a button, since it needs a contextual menu as well as a press.
    ctl.BBToolMode = MakeCanvas(w, "BBToolMode", {162, 6, 32, 32}, true, Tools_Eraser_Icon());
    ctl.BBToolMode->ConstructContextualMenu = [this](Canvas& c, QMenu& base, int x, int y) {
        BBToolMode_ConstructContextualMenu(c, base, x, y);
    };
    ctl.BBToolMode->ContextualMenuAction = [this](Canvas& c, QAction& item) {
        BBToolMode_ContextualMenuAction(c, item);
    };
    ctl.BBToolMode->MouseDown = [this](Canvas& c, int x, int y) { return BBToolMode_MouseDown(c, x, y); };
    ctl.BBGo = bevel("BBGo", {509, 578, 32, 32}, Mask(), true, true, &MW::BBGo_Action, this);
    ctl.CSliderH1 = Place(new CSliderH(w), "CSliderH1", {204, 578, 300, 29}, true);
    // The signal carries only the value, so the lambda adds the slider the handler expects. With
    // this as the context object, Qt drops the connection when the window is destroyed.
    connect(controls_->CSliderH1, &CSliderH::ValueChanged, this,
            [this](double value) { CSliderH1_ValueChanged(*controls_->CSliderH1, value); });
    ctl.LabelTolerance = MakeLabel(w, "LabelTolerance", {100, 583, 79, 20}, QStringLiteral("Tolerance"),
                                   Qt::AlignRight, false, 0, true);
    ctl.RPickerMax = MakeSwatch(w, "RPickerMax", {84, 580, 20, 20}, kWhite, false);
    ctl.RPickerMax->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPickerMax_MouseMove(r, x, y); };
    ctl.RPickerMax->MouseExit = [this](RectangleSwatch& r) { RPickerMax_MouseExit(r); };
    ctl.RPickerMin = MakeSwatch(w, "RPickerMin", {20, 580, 20, 20}, kWhite, false);
    ctl.RPickerMin->MouseMove = [this](RectangleSwatch& r, int x, int y) { RPickerMin_MouseMove(r, x, y); };
    ctl.RPickerMin->MouseExit = [this](RectangleSwatch& r) { RPickerMin_MouseExit(r); };
    // Hidden at first; with a maximum of 100 and a start of 0, its values read as percentages.
    ctl.PBMask = Place(new platform::ProgressBarAdaptor(w), "PBMask", {116, 619, 380, 15}, false);
    ctl.PBMask->setMaximum(100);
    ctl.PBMask->setValue(0);
    ctl.BBWork = bevel("BBWork", {90, 6, 32, 32}, Tools_DoWorkOff_Icon32x32(), true, true,
                       &MW::BBWork_Action, this);
    // Hidden together with its arrows, like the Dy pair. The label ends at 234 + 75 = 309, five
    // pixels before UDX at 314; a wider label would run into the arrows.
    ctl.LabelSizeX = MakeLabel(w, "LabelSizeX", {234, 12, 75, 20}, QStringLiteral(" Dx=100 pixels"),
                               Qt::AlignRight, true, 10, false);
    ctl.UDX = Place(new UpDownArrows(w), "UDX", {314, 12, 13, 23}, false);
    ctl.UDX->Down = [this](UpDownArrows& a) { UDX_Down(a); };
    ctl.UDX->Up = [this](UpDownArrows& a) { UDX_Up(a); };
    ctl.UDY = Place(new UpDownArrows(w), "UDY", {408, 12, 13, 23}, false);
    ctl.UDY->Up = [this](UpDownArrows& a) { UDY_Up(a); };
    ctl.UDY->Down = [this](UpDownArrows& a) { UDY_Down(a); };
    ctl.LabelSizeY = MakeLabel(w, "LabelSizeY", {331, 12, 75, 20}, QStringLiteral(" Dy=100 pixels"),
                               Qt::AlignRight, true, 10, false);
    // Undo and redo share one column: undo covers y 6 to 26 and redo starts at 26. Both begin
    // hidden but enabled, so showing them is enough to make them usable.
    ctl.BBUndo = bevel("BBUndo", {468, 6, 32, 20}, Undo32x15(), false, true, &MW::BBUndo_Action, this);
    ctl.BBRedo = bevel("BBRedo", {468, 26, 32, 20}, Redo32x15(), false, true, &MW::BBRedo_Action, this);
    // Only an indicator: pressing it does nothing.
    ctl.BBHasChanged = bevel("BBHasChanged", {435, 12, 20, 20}, IconeUntouch20x20(), true, true, nullptr, this);
    ctl.BBGetCrop = bevel("BBGetCrop", {14, 80, 32, 32}, Crop(), true, true, &MW::BBGetCrop_Action, this);
    ctl.BBBlur = bevel("BBBlur", {540, 6, 32, 32}, IconeBlur28x28(), true, true, &MW::BBBlur_Action, this);
    ctl.BBSharper = bevel("BBSharper", {576, 6, 32, 32}, IconeSharper28x28(), true, true,
                          &MW::BBSharper_Action, this);
    ctl.BBInvert = bevel("BBInvert", {504, 6, 32, 32}, UnMask(), true, true, &MW::BBInvert_Action, this);
    // The only button of this function that starts disabled; it is visible, but cannot be pressed
    // until something enables it.
    ctl.BBSaveAs = bevel("BBSaveAs", {14, 43, 32, 32}, IconeSaveAs(), true, false, &MW::BBSaveAs_Action, this);
    // The lower left column is spaced by 36 pixels, a 32-pixel button and a gap of 4: update at
    // 500, preferences at 464, help at 428 and, in the second half, recents at 392.
    ctl.BBUpdate = bevel("BBUpdate", {14, 500, 32, 32}, Update32x32(), true, true, &MW::BBUpdate_Action, this);
    ctl.BBPrefs = bevel("BBPrefs", {14, 464, 32, 32}, Preferences32x32(), true, true,
                        &MW::BBPrefs_Action, this);
    ctl.BBHelp = bevel("BBHelp", {14, 428, 32, 32}, IconeQuestionMark32x32(), true, true,
                       &MW::BBHelp_Action, this);
}

void MW::_CreateControls1()
{
    Controls& ctl = *controls_;
    QWidget* const w = ctl.content;
    using platform::BevelButton;
    using platform::RectangleSwatch;
    // A shorter form of the helper in _CreateControls0: these buttons keep the default enabled
    // state, and each one has a handler.
    const auto bevel = [w, this](const char* name, QRect rect, const platform::PictureRef& icon,
                                 bool shown, void (MW::*handler)(BevelButton&)) {
        auto* button = Place(new BevelButton(w), name, rect, shown);
        button->setIconPicture(icon);
        // The handler is called without a test, so a button with no action must not be made
        // through this helper; a null member pointer would fail at the press.
        button->Action = [this, handler](BevelButton& b) { (this->*handler)(b); };
        return button;
    };

    // Repeating, every 10 ms; its own tick stops it while nothing needs it.
    ctl.TimerPicker = new QTimer(this);
    // The name can be found from the window itself, whose child the timer is.
    ctl.TimerPicker->setObjectName(QStringLiteral("TimerPicker"));
    ctl.TimerPicker->setSingleShot(false);
    // At 10 ms the tick can run up to about 100 times a second on the interface thread, so its
    // handler has to stay short.
    ctl.TimerPicker->setInterval(10);
    connect(ctl.TimerPicker, &QTimer::timeout, this, [this] { TimerPicker_Action(*controls_->TimerPicker); });
    // Started before the remaining controls exist. That works because a timeout is delivered by
    // the event loop, not from inside start(), and nothing here is meant to run that loop before
    // the function ends.
    ctl.TimerPicker->start();

    ctl.BBRecents = bevel("BBRecents", {14, 392, 32, 32}, IconeClock32x32(), true, &MW::BBRecents_Action);
    ctl.BBVignette = bevel("BBVignette", {576, 88, 32, 32}, Vignette(), true, &MW::BBVignette_Action);
    ctl.BBMirror = bevel("BBMirror", {576, 129, 32, 32}, IconeMirror(), true, &MW::BBMirror_Action);
    // This swatch, BBIndic and the substitution swatch form one hidden column: 175 to 207, 216 to
    // 248, and from 254 on. The arrow button therefore sits between the two colours.
    ctl.RectColorToChange = MakeSwatch(w, "RectColorToChange", {576, 175, 32, 32}, kSwatchGrey, false);
    ctl.RectColorToChange->MouseDown = [this](RectangleSwatch& r, int x, int y) {
        return RectColorToChange_MouseDown(r, x, y);
    };
    // Its fill is live state for the drawing tools, not just decoration, so the grey set here is
    // the colour they use until another is chosen.
    ctl.RectSubStitutionColor = MakeSwatch(w, "RectSubStitutionColor", {576, 254, 32, 32}, kSwatchGrey, false);
    ctl.RectSubStitutionColor->MouseDown = [this](RectangleSwatch& r, int x, int y) {
        return RectSubStitutionColor_MouseDown(r, x, y);
    };
    ctl.BBIndic = bevel("BBIndic", {576, 216, 32, 32}, ArrowDownOrange32x32Disabled(), false,
                        &MW::BBIndic_Action);
    ctl.BBAbout = bevel("BBAbout", {14, 354, 32, 32}, Icon32(), true, &MW::BBAbout_Action);
    ctl.BBEraseMask = bevel("BBEraseMask", {576, 42, 32, 32}, IconeEraseMask32x32(), true,
                            &MW::BBEraseMask_Action);
    ctl.BBZazizIrud = bevel("BBZazizIrud", {20, 538, 20, 20}, ZazizIrud20x20(), true, &MW::BBZazizIrud_Action);

    // The bubble host is never shown: the bubble has an overlay window of its own.
    ctl.IndicatorsOverLay_A =
        Place(new TIndicatorsOverLay(w), "IndicatorsOverLay_A", {291, 543, 115, 15}, false);
    ctl.IndicatorsOverLay_A->JustifType = 0;
    ctl.IndicatorsOverLay_A->TextWidth = 0;
    // Has to follow the creation of the host, since the pointer is null before it. The widget is
    // still a child of the content widget, so the pointer is good only as long as that parent
    // lives.
    IndicatorModule::SetBubbleHost(controls_->IndicatorsOverLay_A);

    // The two read-out lights for the pointer: this one shows the colour itself, the one below
    // shows green or red.
    ctl.OvalIntant = MakeLight(w, "OvalIntant", {576, 420, 32, 32});
    ctl.OvalPerm = MakeLight(w, "OvalPerm", {576, 456, 32, 32});
}
