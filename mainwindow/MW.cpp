// The window itself: its one instance, its design, its open handler and what
// the application needs of it.
#include "MWControls.h"
#include "MWControls.h"

#include "controls/CSliderH.h"
#include "engine/DocumentServices.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectangleSwatch.h"
#include "platform/widgets/WhenDrawn.h"
#include "platform/widgets/SingleInstance.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

namespace {

// The function-local static is built on first use, so a source can be set at any point of
// start-up. It starts empty, and AvailableHeight takes empty as "ask the screen".
std::function<int()>& availableHeightSource()
{
    static std::function<int()> source;
    return source;
}

constexpr int kCanvasTop = 50;
constexpr int kFullCanvas = 512;
constexpr int kRoomAroundCanvas = 138;
constexpr int kColumnStep = 36;
constexpr int kRowGap = 5;
constexpr QRgb kDefaultSubstitutionColor = 0x00FF00;

// Changes the one palette role and keeps the label's others. QColor ignores the top byte of a
// QRgb, so a plain 0xRRGGBB value comes out opaque.
void SetTextColor(QLabel* label, QRgb color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(color));
    label->setPalette(palette);
}

} // namespace

// A window first reached this way has no menu bar; a later Create with a bar adds it to the same
// window.
MW& MW::Instance()
{
    return platform::SingleInstance<MW>::Instance([] { return new MW(nullptr); });
}

MainWindowPort& MW::Create(QMenuBar* bar)
{
    // A second call never builds another window: it hands over the new bar, or with a null bar
    // leaves the present one in place.
    if (MW* window = Existing()) {
        if (bar)
            window->SetMenuBar(bar);
        return *window;
    }
    return platform::SingleInstance<MW>::Instance([bar] { return new MW(bar); });
}

MW* MW::Existing()
{
    return platform::SingleInstance<MW>::Existing();
}

// Event_Open reads the source while the window is being constructed, so it must be set before the
// first Instance or Create to affect that layout.
void MW::SetAvailableHeightSource(std::function<int()> source)
{
    availableHeightSource() = std::move(source);
}

MW::MW(QMenuBar* bar)
    : controls_(std::make_unique<Controls>())
{
    // The order matters: AvailableArea deducts the menu bar's height, so the bar comes first, and
    // Event_Open sizes and places controls that Layout and CreateControls must have made.
    SetMenuBar(bar);
    Layout();
    CreateControls();
    RegisterLanguageRoutine();
    Event_Open();
}

MW::~MW()
{
    // Cleared only when the bubbles are hosted by this window's own overlay; a host set by someone
    // else stays.
    if (IndicatorModule::BubbleHost() == controls_->IndicatorsOverLay_A)
        IndicatorModule::SetBubbleHost(nullptr);
    // The routine calls Instance(), so a language change after this point must no longer find it.
    RiravMask::SetWindowLanguageRoutine(RiravMask::EditorWindow::MW, nullptr);
    OpenSaveSharePict::SetDocumentServices(nullptr);
    // The widgets go while their pointers are still held: what a child does as
    // it is destroyed may still reach the window's controls.
    // One at a time: a child may take a sibling with it.
    while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

void MW::Layout()
{
    setObjectName(QStringLiteral("MW"));
    setWindowTitle(QStringLiteral("Masking"));
    QWidget* const content = controls_->content = new QWidget(this);
    content->setObjectName(QStringLiteral("MWContent"));
    // A child widget does not fill its own background by default; without this the palette colour
    // set below would not show.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, QColor(BackColor));
    content->setPalette(palette);
    content->setFixedSize(DesignWidth, DesignHeight);
    // Move events then arrive with no button pressed, and the filter installed next passes the
    // content's events through eventFilter.
    content->setMouseTracking(true);
    content->installEventFilter(this);
    setCentralWidget(content);
    // Not resizable: the window follows its content's fixed size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFocusPolicy(Qt::StrongFocus);
}

QRect MW::AvailableArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the design size stands in, so the layout still gets usable numbers.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, DesignWidth, DesignHeight);
    // The menu bar stands above the content and takes its room from the screen.
    return area.adjusted(0, menuWidget() ? menuWidget()->sizeHint().height() : 0, 0, 0);
}

int MW::AvailableHeight() const
{
    // The source's number is used as it is, with no menu bar deducted: it must already mean the
    // room under the bar.
    if (availableHeightSource())
        return availableHeightSource()();
    return AvailableArea().height();
}

void MW::Event_Open()
{
    using namespace OpenSaveSharePict;
    setAcceptDrops(true);
    // Near the top of the screen until the application centres the window.
    MoveContentTo(ContentGeometry().left(), AvailableArea().top() + 20);
    MWHeightMax = AvailableHeight();
    int height = DesignHeight;
    int side = kFullCanvas;
    // A low screen shrinks the canvas and keeps it square. If 600 is available and the design is
    // taller, the side is 600 - 138 = 462: the canvas runs from y 50 to 512 and leaves 88 for the
    // rows below.
    if (MWHeightMax < DesignHeight) {
        height = MWHeightMax;
        side = MWHeightMax - kRoomAroundCanvas;
    }
    controls_->content->setFixedSize(DesignWidth, height);
    controls_->CCnvs->setGeometry(platform::Int((DesignWidth - side) / 2.0), kCanvasTop, side, side);
    // Reads the canvas's geometry, so it follows the setGeometry above.
    PlaceLeftColumn();

    // Reset with the canvas at its final size: the new backdrop takes it.
    SetDocumentServices(this);
    StartUp(this);
    RegisterEffectsView();

    // The slider takes its final size before PlaceBottomRow, which adds up the row's widths and
    // centres the other controls on the slider's height.
    controls_->CSliderH1->Resize(300, 0, 100, QStringLiteral("%"), 10, 1, 0x7F7F7F);
    controls_->CSliderH1->SetValue(Tolerance);
    PlaceBottomRow();

    controls_->RectSubStitutionColor->setFillColor(kDefaultSubstitutionColor);
    const QRgb labelColour = InvertColor(BackColor, false);
    SetTextColor(controls_->LabelSizeX, labelColour);
    SetTextColor(controls_->LabelSizeY, labelColour);
}

// Stacks the buttons upwards from the canvas's bottom edge, changing only y. With the full canvas
// the bottom is 50 + 512 = 562, so BBZazizIrud goes to 542, BBUpdate to 506, BBPrefs to 470, and
// so on up to BBAbout at 362.
void MW::PlaceLeftColumn()
{
    const Controls& ui = *controls_;
    ui.BBZazizIrud->move(ui.BBZazizIrud->x(), ui.CCnvs->y() + ui.CCnvs->height() - 20);
    QWidget* above = ui.BBZazizIrud;
    for (QWidget* button : std::initializer_list<QWidget*>{ui.BBUpdate, ui.BBPrefs, ui.BBHelp, ui.BBRecents,
                                                           ui.BBAbout}) {
        button->move(button->x(), above->y() - kColumnStep);
        above = button;
    }
}

// Centres the row in the window's width and each control on the slider's mid-height; a control
// taller than the slider therefore starts above it. The canvas and the slider must have their
// final sizes.
void MW::PlaceBottomRow()
{
    const Controls& ui = *controls_;
    const std::initializer_list<QWidget*> row = {ui.RPickerMin, ui.RPicker, ui.RPickerMax, ui.LabelTolerance,
                                                  ui.CSliderH1, ui.BBGo};
    int widths = 0;
    for (QWidget* control : row)
        widths += control->width();
    // Six controls leave five gaps; a control added to the row needs this factor raised too.
    const int span = widths + 5 * kRowGap;
    int left = platform::Int((DesignWidth - span) / 2.0);
    const int sliderTop = ui.CCnvs->y() + ui.CCnvs->height() + 10;
    for (QWidget* control : row) {
        const int top = control == ui.CSliderH1
            ? sliderTop
            : platform::Int(sliderTop + (ui.CSliderH1->height() - control->height()) / 2.0);
        control->move(left, top);
        left += control->width() + kRowGap;
    }

    // The progress bar is centred between the colour read-out, where it was
    // designed, and the right edge; then the read-out goes under the swatches.
    const int x = ui.LabelColor->x() + ui.LabelColor->width() + kRowGap;
    // Computed from the label's designed x, so it must come before the label moves; a second run
    // would start from the moved label.
    ui.PBMask->move(platform::Int(x + (DesignWidth - x - ui.PBMask->width()) / 2.0),
                    ui.BBGo->y() + ui.BBGo->height() + kRowGap);
    // Three swatches and the two gaps between them: widths of 20 would give 70. The row has been
    // placed by now, so RPickerMin's x below is its final one.
    const int swatches = ui.RPickerMin->width() + ui.RPicker->width() + ui.RPickerMax->width() + 2 * kRowGap;
    ui.LabelColor->move(platform::Int(ui.RPickerMin->x() + (swatches - ui.LabelColor->width()) / 2.0),
                        ui.LabelColor->y());
}

// --- What the application needs of the window ------------------------------

void MW::Show()
{
    show();
}

void MW::WhenDrawn(std::function<void()> then)
{
    // The qualification is needed: the bare name would find this method itself.
    platform::WhenDrawn(this, std::move(then));
}

QRect MW::ContentGeometry() const
{
    return {controls_->content->mapToGlobal(QPoint(0, 0)), controls_->content->size()};
}

// The inverse of ContentGeometry. QWidget::move places the frame's corner, so the content's offset
// in the window and the frame's thickness are both taken off. With a 22-pixel menu bar and a frame
// of 1 left and 30 above, content wanted at (100, 200) needs a move to (99, 148).
void MW::MoveContentTo(int left, int top)
{
    const QPoint inWindow = controls_->content->mapTo(this, QPoint(0, 0));
    const QPoint frameToClient = geometry().topLeft() - frameGeometry().topLeft();
    move(QPoint(left, top) - inWindow - frameToClient);
}

void MW::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

int MW::CanvasSize() const
{
    // The engine's figure, not the widget's width, which CanvasWidth gives.
    return OpenSaveSharePict::CanvasSize;
}

void MW::SetMenuBar(QMenuBar* bar)
{
    // QMainWindow takes ownership of the bar and disposes of the one it replaces; null is ignored.
    if (bar)
        setMenuBar(bar);
}

void MW::SetFocus()
{
    activateWindow();
    raise();
}

// --- Texts -------------------------------------------------------------------

void MW::RegisterLanguageRoutine()
{
    // Looks the window up at each call instead of keeping a pointer; the destructor unregisters
    // it.
    RiravMask::SetWindowLanguageRoutine(RiravMask::EditorWindow::MW, [] { Instance().ApplyLanguage(); });
}

void MW::ApplyLanguage()
{
    QWidget* const content = controls_->content;
    for (const RiravMask::WindowText& text : RiravMask::WindowTexts(RiravMask::EditorWindow::MW)) {
        if (text.property != RiravMask::TextProperty::HelpTag)
            continue;
        // Controls are matched by object name among the content's direct children, so renaming or
        // nesting one loses its tool tip. A text without a matching control is skipped.
        if (auto* control = content->findChild<QWidget*>(text.control, Qt::FindDirectChildrenOnly))
            control->setToolTip(text.text);
    }
}
