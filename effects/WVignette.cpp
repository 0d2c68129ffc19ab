/*
 * Lets the user shape a circular or square vignette and keeps the preview in step. The constructor
 * builds the controls and default settings, but the picture exists only once activation has sized
 * the canvas to the working picture and run CLS and DoMask. From then on the shape buttons and
 * sliders write the public settings and call DoMask, which repaints from scratch, while inverting
 * alters only the finished pixels. OK and Cancel record the outcome in IsOk and end the modal loop
 * begun in ShowModal. The handlers that change or close the dialog first stop the help tour.
 */
#include "WVignette.h"

#include "effects/DialogFrame.h"
#include "effects/EffectsHost.h"
#include "effects/WindowTextApplier.h"
#include "effects/pixels/VignetteShapes.h"

#include "appstate/InterfacePictures.h"
#include "appstate/MainWindowDesign.h"
#include "controls/CSliderH.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QEvent>
#include <functional>
#include <QPushButton>

namespace {

constexpr QRgb kBackground = 0x7F7F7F;
constexpr int kTourSeconds = 3;

// A percentage slider under the preview or above it.
void SetUpSlider(CSliderH& slider, int value)
{
    try {
        slider.Resize(200, 0, 100, QStringLiteral("%"), 10, 1, QRgb(0x000000));
    } catch (const platform::NilObjectException& error) {
        qWarning("%s", error.what());
        return;
    }
    slider.SetValue(value);
}

} // namespace

WVignette::WVignette()
{
    setObjectName(QStringLiteral("WVignette"));
    DialogFrame::SetUp(*this, MainWindowDesign::Width, MainWindowDesign::Height, kBackground);
    CreateControls();
    // Dereferences both sliders, so it must follow CreateControls.
    Event_Open();
}

void WVignette::CreateControls()
{
    // Creation order is the tab order.
    const DialogFrame::Controls frame = DialogFrame::CreateOkCancelAndPreview(*this);
    pbOk_ = frame.ok;
    pbCancel_ = frame.cancel;
    cCnvs_ = frame.preview;

    // The object name is the key by which ApplyWindowText finds a child, so renaming a control
    // here silently loses its table text. The dialog, as parent, deletes the button.
    const auto bevel = [this](const char* name, platform::PictureRef icon, int left, int top, int side,
                              std::function<void()> action) {
        auto* b = new platform::BevelButton(this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(left, top, side, side);
        b->setIconPicture(icon);
        b->Action = [action = std::move(action)](platform::BevelButton&) { action(); };
        return b;
    };
    const auto slider = [this](const char* name, int left, int top) {
        auto* s = new CSliderH(this);
        s->setObjectName(QString::fromUtf8(name));
        s->setGeometry(left, top, 300, 48);
        return s;
    };
    // Captures both numbers by value, because the returned action outlives this call.
    const auto shape = [this](int type, int smoothing) {
        return [this, type, smoothing] { SetShape(type, smoothing); };
    };

    bbInvert_ = bevel("BBInvert", UnMask(), 576, 150, 32, [this] { BBInvert_Action(); });
    cSliderH2_ = slider("CSliderH2", 149, 574);
    bbCircleSharp_ = bevel("BBCircleSharp", CircleNoSmoothing(), 576, 6, 32, shape(0, 0));
    bbCircleSmooth_ = bevel("BBCircleSmooth", CircleWithSmoothing(), 576, 42, 32, shape(0, 1));
    bbSquareSharp_ = bevel("BBSquareSharp", SquareNoSmoothing(), 576, 78, 32, shape(1, 0));
    bbSquareSmooth_ = bevel("BBSquareSmooth", SquareWithSmoothing(), 576, 114, 32, shape(1, 1));
    cSliderH3_ = slider("CSliderH3", 160, -2);
    bbZazizIrud_ = bevel("BBZazizIrud", ZazizIrud20x20(), 10, 296, 20, [this] { BBZazizIrud_Action(); });

    connect(pbOk_, &QPushButton::clicked, this, &WVignette::PBOk_Action);
    connect(pbCancel_, &QPushButton::clicked, this, &WVignette::PBCancel_Action);
    connect(cSliderH2_, &CSliderH::ValueChanged, this, &WVignette::CSliderH2_ValueChanged);
    connect(cSliderH3_, &CSliderH::ValueChanged, this, &WVignette::CSliderH3_ValueChanged);
}

void WVignette::Event_Open()
{
    // These replace the header's initial 50 and 25, so a caller that writes no settings starts
    // from 95 and 50.
    Aperture = 95;
    CurrentRadius = 50;
    // Without its pictures a slider stays blank; the dialog still works, on
    // the settings it is given.
    SetUpSlider(*cSliderH2_, Aperture);
    SetUpSlider(*cSliderH3_, CurrentRadius);
    cSliderH3_->hide();
}

void WVignette::ShowModal()
{
    exec();
}

void WVignette::ApplyLanguage()
{
    ApplyWindowTexts(*this, RiravMask::EditorWindow::WVignette);
}

void WVignette::Event_Activate()
{
    const EffectsHost::MainWindowView mw = EffectsHost::MainWindow();
    const int width = mw.content.width();
    // Receives OK and Cancel before anything below reads pbOk_->y(), which positions the aperture
    // slider and the preview.
    DialogFrame::LayOver(*this, mw.content, *pbOk_, *pbCancel_);
    if (!RiravMask::StrVignetteTitre.isEmpty())
        setWindowTitle(RiravMask::StrVignetteTitre);
    // An OK from an earlier showing must not carry over to this one.
    IsOk = false;
    bbZazizIrud_->setToolTip(mw.quickHelpTag);

    // The caller may have written the fields directly since the last showing, so the sliders are
    // brought level with them here.
    cSliderH2_->SetValue(Aperture);
    cSliderH3_->SetValue(CurrentRadius);
    cSliderH2_->move(cSliderH2_->x(), pbOk_->y());
    cSliderH3_->move(cSliderH3_->x(), 5);

    const platform::PictureRef& picture = OpenSaveSharePict::CurrentPicture;
    // Without a picture, or with one of zero height, the preview is treated as square and the
    // division is avoided.
    Ro = picture && picture->height() > 0 ? double(picture->width()) / picture->height() : 1.0;
    QSize preview;
    // The longer side fills the canvas and the other follows from Ro. On a 512 x 512 canvas, a
    // 1000 x 500 picture gives Ro = 2 and a preview of 512 x 256; a 500 x 1000 picture gives 0.5
    // and 256 x 512.
    if (Ro > 1)
        preview = QSize(mw.canvas.width(), platform::Int(mw.canvas.width() / Ro));
    else
        preview = QSize(platform::Int(mw.canvas.height() * Ro), mw.canvas.height());
    cCnvs_->setGeometry(platform::Int((width - preview.width()) / 2.0),
                        platform::Int((pbOk_->y() - preview.height()) / 2.0 + 19),
                        preview.width(), preview.height());

    // The column of shape buttons at the right edge, then the invert button.
    const int column = width - bbCircleSharp_->width() - 5;
    bbCircleSharp_->move(column, 6);
    platform::BevelButton* above = bbCircleSharp_;
    // Each button hangs 5 pixels below the one before, so their order in this list is their order
    // on screen. With 32-pixel buttons the tops fall at 6, 43, 80, 117 and 154.
    for (platform::BevelButton* b : {bbCircleSmooth_, bbSquareSharp_, bbSquareSmooth_, bbInvert_}) {
        b->move(column, above->y() + above->height() + 5);
        above = b;
    }
    for (CSliderH* s : {cSliderH2_, cSliderH3_})
        s->move(platform::Int((width - s->width()) / 2.0), s->y());

    // CLS sizes the new backdrop from the canvas, so it has to come after setGeometry, and DoMask
    // needs that backdrop to draw into.
    CLS(0xFFFFFF);
    cSliderH3_->setVisible(MaskType == 1);
    DoMask();
}

platform::PictureRef WVignette::VignettePicture() const
{
    // Null until the first activation runs CLS; the slider handlers test for this before calling
    // DoMask.
    platform::PictureRef picture = cCnvs_->backdrop();
    if (!picture)
        throw platform::NilObjectException("vignette dialog not shown yet");
    return picture;
}

void WVignette::CLS(QRgb c)
{
    auto picture = platform::Picture::Create(cCnvs_->width(), cCnvs_->height());
    // The colour comes without alpha, so the top byte is set to make it opaque: 0xFFFFFF becomes
    // 0xFFFFFFFF.
    picture->image().fill(c | 0xFF000000u);
    cCnvs_->setBackdrop(std::move(picture));
    cCnvs_->repaintFromBackdrop();
}

void WVignette::DoMask()
{
    // The shape is drawn into the backdrop, which the canvas then shows: what
    // the preview shows is what OK applies.
    const platform::PictureRef picture = VignettePicture();
    platform::Graphics g = picture->graphics();
    const double f = Aperture / 100.0;
    // The shape is always laid out in a square as wide as the preview, and whatever lies below the
    // image is clipped. For a width of 512 and Aperture 95 its side is Int(486.4) = 486, starting
    // at 13.
    const int side = cCnvs_->width();
    if (MaskType == 0)
        VignetteShapes::DrawCircle(g, side, f, MaskSmoothing);
    else
        VignetteShapes::DrawSquare(g, side, f, MaskSmoothing, CurrentRadius);
    cCnvs_->repaintFromBackdrop();
}

void WVignette::InvertBackDrop()
{
    const platform::PictureRef picture = VignettePicture();
    platform::Graphics g = picture->graphics();
    // Flips the pixels in place and records nothing in the settings. A second press restores the
    // picture, and the next DoMask discards the inversion with its white fill.
    VignetteShapes::Invert(g, cCnvs_->width(), cCnvs_->height());
    cCnvs_->repaintFromBackdrop();
}

void WVignette::SetShape(int maskType, int maskSmoothing)
{
    IndicatorModule::StopIndicator();
    // Both fields are set before DoMask, which takes its shape from them rather than from
    // arguments.
    MaskType = maskType;
    MaskSmoothing = maskSmoothing;
    cSliderH3_->setVisible(maskType == 1);
    DoMask();
}

void WVignette::CSliderH2_ValueChanged(double value)
{
    IndicatorModule::StopIndicator();
    // The slots are connected before Event_Open sets the sliders, so a change can arrive while
    // there is no backdrop; the value is then stored and activation draws it.
    Aperture = platform::Int(value);
    if (cCnvs_->backdrop())
        DoMask();
}

void WVignette::CSliderH3_ValueChanged(double value)
{
    IndicatorModule::StopIndicator();
    CurrentRadius = platform::Int(value);
    if (cCnvs_->backdrop())
        DoMask();
}

void WVignette::BBInvert_Action()
{
    IndicatorModule::StopIndicator();
    InvertBackDrop();
}

void WVignette::PBOk_Action()
{
    IndicatorModule::StopIndicator();
    // Set before done(), since that lets ShowModal return and the caller reads IsOk next.
    IsOk = true;
    done(QDialog::Accepted);
}

void WVignette::PBCancel_Action()
{
    IndicatorModule::StopIndicator();
    IsOk = false;
    done(QDialog::Rejected);
}

void WVignette::reject()
{
    // PBCancel_Action ends through done(), which does not call reject(), so this does not recurse.
    PBCancel_Action();
}

void WVignette::BBZazizIrud_Action()
{
    // The button is a toggle: a running tour is stopped, otherwise a list is built and launched.
    // The thread pointer may be null, hence the first test.
    const auto& thread = IndicatorModule::ListIndicatorThread;
    if (thread && thread->State() == TListIndicatorThread::Running) {
        IndicatorModule::StopIndicator();
        return;
    }
    CreateHelpIndicatorList_1();
    IndicatorModule::HelpIndicatorList->Launch();
}

// Runs anew for each launch, so the steps match the controls visible at that moment. The array
// order puts the sliders first, then the shapes and invert; the casts give its mixed pointer types
// one common type.
void WVignette::CreateHelpIndicatorList_1()
{
    IndicatorModule::SetIndicatorsParameters(this);
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    // A hidden control adds no step: the corner slider only for a square.
    for (QWidget* control : {static_cast<QWidget*>(cSliderH3_), static_cast<QWidget*>(cSliderH2_),
                             static_cast<QWidget*>(bbCircleSharp_), static_cast<QWidget*>(bbCircleSmooth_),
                             static_cast<QWidget*>(bbSquareSharp_), static_cast<QWidget*>(bbSquareSmooth_),
                             static_cast<QWidget*>(bbInvert_)})
        IndicatorModule::SetUpZazizIrud(control, kTourSeconds);
    IndicatorModule::PrepareForRun(IndicatorModule::BubbleHost());
}
