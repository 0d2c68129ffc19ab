/*
 * Composes a picture with its reflection and previews it live while the height, the squeeze and
 * the panel colour are adjusted. Event_Activate loads the stored settings into the controls and
 * lays them out; control handlers then store a change and call DoMirror, which rebuilds the pieces
 * and redraws the preview. CanChange holds redraws back while the controls are being set. OK
 * redraws the backdrop from the held pieces, so it must be read through ComposedPicture before the
 * dialog is shown again.
 */
#include "WMirror.h"

#include "effects/ColorSwatch.h"
#include "effects/DialogFrame.h"
#include "effects/EffectsHost.h"
#include "effects/WChooseColor.h"
#include "effects/WindowTextApplier.h"

#include "appstate/InterfacePictures.h"
#include "appstate/MainWindowDesign.h"
#include "controls/CSliderV.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "zazizirud/tour/IndicatorModule.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QRgb kBackground = 0x7F7F7F;
// The panels start in the same grey as the dialog's background until a colour is chosen.
constexpr QRgb kUndefinedPanels = 0x7F7F7F;
constexpr int kTourSeconds = 3;

} // namespace

WMirror::WMirror()
{
    setObjectName(QStringLiteral("WMirror"));
    DialogFrame::SetUp(*this, MainWindowDesign::Width, MainWindowDesign::Height, kBackground);
    CreateControls();
    Event_Open();
}

void WMirror::CreateControls()
{
    // Creation order is the tab order. The six holders of the composition's
    // pieces are picture slots (holders_), not controls.
    const DialogFrame::Controls frame = DialogFrame::CreateOkCancelAndPreview(*this);
    pbOk_ = frame.ok;
    pbCancel_ = frame.cancel;
    cCnvs_ = frame.preview;
    cCnvs_->MouseDown = [this](platform::Canvas&, int x, int y) { return CCnvs_MouseDown(x, y); };
    cCnvs_->MouseMove = [this](platform::Canvas&, int x, int y) { CCnvs_MouseMove(x, y); };

    cSliderV1_ = new CSliderV(this);
    cSliderV1_->setObjectName(QStringLiteral("CSliderV1"));
    cSliderV1_->setGeometry(567, 158, 48, 300);

    xRectSubStitutionColor_ = new platform::Canvas(this);
    xRectSubStitutionColor_->setObjectName(QStringLiteral("XRectSubStitutionColor"));
    xRectSubStitutionColor_->setGeometry(14, 309, 32, 32);
    xRectSubStitutionColor_->MouseDown = [this](platform::Canvas&, int, int) {
        return XRectSubStitutionColor_MouseDown();
    };

    cbSquize_ = new QCheckBox(QStringLiteral("Comprimer le reflet"), this);
    cbSquize_->setObjectName(QStringLiteral("CBSquize"));
    cbSquize_->setGeometry(208, 610, 200, 20);
    // Dark background: a light caption.
    QPalette palette = cbSquize_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    cbSquize_->setPalette(palette);

    bbZazizIrud_ = new platform::BevelButton(this);
    bbZazizIrud_->setObjectName(QStringLiteral("BBZazizIrud"));
    bbZazizIrud_->setGeometry(20, 347, 20, 20);
    bbZazizIrud_->setIconPicture(ZazizIrud20x20());
    bbZazizIrud_->Action = [this](platform::BevelButton&) { BBZazizIrud_Action(); };

    connect(pbOk_, &QPushButton::clicked, this, &WMirror::PBOk_Action);
    connect(pbCancel_, &QPushButton::clicked, this, &WMirror::PBCancel_Action);
    // The signals are connected before Event_Open sets the first values. CanChange is still false
    // then, so the handlers store values without composing anything.
    connect(cSliderV1_, &CSliderV::ValueChanged, this, &WMirror::CSliderV1_ValueChanged);
    // Also raised when the activation sets the box: the handler stores the value.
    connect(cbSquize_, &QCheckBox::toggled, this, &WMirror::CBSquize_Action);
}

void WMirror::Event_Open()
{
    MirrorHeight = 128;
    // Without its pictures the slider stays blank; the dialog still works on
    // the height it is given.
    try {
        cSliderV1_->Resize(200, 0, 256, QStringLiteral("Pixels"), 8, 0, QRgb(0x000000));
        cSliderV1_->SetValue(MirrorHeight);
    } catch (const platform::NilObjectException& error) {
        qWarning("%s", error.what());
    }
    cbSquize_->setChecked(Squize);
}

void WMirror::ShowModal()
{
    exec();
}

void WMirror::ApplyLanguage()
{
    ApplyWindowTexts(*this, RiravMask::EditorWindow::WMirror);
}

// Brings the dialog in line with the main window and the working picture at each activation. The
// order matters: the frame comes first, the preview is measured from the OK button's row, and the
// side controls are measured from the preview.
void WMirror::Event_Activate()
{
    const EffectsHost::MainWindowView mw = EffectsHost::MainWindow();
    const int width = mw.content.width();
    DialogFrame::LayOver(*this, mw.content, *pbOk_, *pbCancel_);
    cbSquize_->move(platform::Int((width - cbSquize_->width()) / 2.0),
                    platform::Int(pbOk_->y() + (pbOk_->height() - cbSquize_->height()) / 2.0));
    IsOk = false;
    // The setters below raise the same signals as the user does; while this is false they cause no
    // composition, and one DoMirror at the end does the work.
    CanChange = false;
    cSliderV1_->SetValue(MirrorHeight);

    const platform::PictureRef& picture = OpenSaveSharePict::CurrentPicture;
    // A missing picture or one of zero height counts as square, which avoids a division by zero
    // here.
    Ro = picture && picture->height() > 0 ? double(picture->width()) / picture->height() : 1.0;
    QSize preview;
    // Fits the preview to the main canvas by the longer side. On a 512 x 512 canvas a ratio of 2
    // gives 512 x 256, and a ratio of 0.5 gives 256 x 512.
    if (Ro > 1)
        preview = QSize(mw.canvas.width(), platform::Int(mw.canvas.width() / Ro));
    else
        preview = QSize(platform::Int(mw.canvas.height() * Ro), mw.canvas.height());
    // Centred between the top and the OK row, then lowered by 14: with OK at 610 and a preview 512
    // high, the top is 49 + 14 = 63.
    cCnvs_->setGeometry(platform::Int((width - preview.width()) / 2.0),
                        platform::Int((pbOk_->y() - preview.height()) / 2.0 + 14),
                        preview.width(), preview.height());

    cbSquize_->setChecked(Squize);
    // Gives the canvas a blank backdrop of the new size, which remains on show when DoMirror finds
    // no cropped picture and returns early.
    CLS(0xFFFFFF);
    // A chosen colour is left in the swatch, so it survives from one showing to the next.
    if (!XSubstitutionColorDefined)
        PaintColorSwatch(*xRectSubStitutionColor_, kUndefinedPanels);
    CanChange = true;

    // The swatch and the quick-help button centred in the margin left of the
    // preview, the slider right of it.
    const QRect at = cCnvs_->geometry();
    // Measured before DoMirror resizes the canvas to the composition. For a preview at 64, 63 and
    // 512 high, the 32 pixel swatch goes to 16, 303 and the button below it to a top of 303 + 32 +
    // 5 = 340.
    platform::Canvas& swatch = *xRectSubStitutionColor_;
    swatch.move(platform::Int((at.left() - swatch.width()) / 2.0),
                platform::Int(at.top() + (at.height() - swatch.height()) / 2.0));
    bbZazizIrud_->setToolTip(mw.quickHelpTag);
    bbZazizIrud_->move(platform::Int((at.left() - bbZazizIrud_->width()) / 2.0),
                       swatch.y() + swatch.height() + 5);
    cSliderV1_->move(at.left() + at.width() + 5,
                     platform::Int(at.top() + (at.height() - cSliderV1_->height()) / 2.0));
    DoMirror();
}

QRgb WMirror::SubstitutionColor() const
{
    return SwatchColor(*xRectSubStitutionColor_);
}

// Returns whatever the backdrop holds at the moment: before OK that still includes the seam and
// the frame. Throws when no backdrop exists yet.
platform::PictureRef WMirror::ComposedPicture() const
{
    const platform::PictureRef& picture = cCnvs_->backdrop();
    if (!picture)
        throw platform::NilObjectException("mirror dialog not shown yet");
    return picture;
}

void WMirror::CLS(QRgb c)
{
    auto picture = platform::Picture::Create(cCnvs_->width(), cCnvs_->height());
    // Colours are passed without alpha, so full opacity is added: 0x7F7F7F becomes 0xFF7F7F7F.
    picture->image().fill(c | 0xFF000000u);
    cCnvs_->setBackdrop(std::move(picture));
    cCnvs_->repaintFromBackdrop();
}

platform::PictureRef WMirror::GetThatPicture(const platform::Picture& picture, double f, int& splitRow)
{
    MirrorComposition::Settings s;
    s.mirrorHeight = MirrorHeight;
    s.squize = Squize;
    s.ro = Ro;
    s.lastMirrorHeight = OpenSaveSharePict::LastMirrorHeight;
    // In the mask the panels are opaque, whatever colour the picture's have.
    s.panelColor = &picture == OpenSaveSharePict::CurrentMask.get() ? 0x000000 : SubstitutionColor();
    // Overwrites the pieces of the previous call, whichever picture they came from; PBOk_Action
    // relies on the last call having been the preview's.
    holders_ = MirrorComposition::MakePieces(picture, s, f, splitRow);
    return MirrorComposition::Assemble(holders_);
}

void WMirror::DoMirror()
{
    const platform::PictureRef& source = OpenSaveSharePict::CroppedOriginal;
    if (!source)
        return; // nothing cropped yet: the preview stays as it is
    int split = 0;
    const platform::PictureRef composed = GetThatPicture(*source, 1.0, split);
    // The canvas takes the composition's size before CLS, because CLS creates the backdrop in the
    // canvas's current size.
    cCnvs_->resize(composed->width(), composed->height());
    CLS(kBackground);
    platform::Graphics g = cCnvs_->backdrop()->graphics();
    g.drawPicture(*composed, 0, 0);
    g.setForeColor(0x000000);
    g.drawLine(0, split, cCnvs_->width(), split);
    g.drawRect(0, 0, composed->width(), composed->height());
    // CLS has already shown the plain grey; the drawing above went to the backdrop alone and needs
    // this second repaint to appear.
    cCnvs_->repaintFromBackdrop();
}

void WMirror::PBOk_Action()
{
    IndicatorModule::StopIndicator();
    IsOk = true;
    // The pieces of the last preview, put together without seam and frame.
    CLS(0xFFFFFF);
    // Reuses the held pieces instead of composing again. This has to happen before the caller
    // composes the mask, which replaces them.
    holders_.DrawInto(cCnvs_->backdrop()->image());
    done(QDialog::Accepted);
}

// Cancel does not undo the squeeze setting or the swatch's colour; both stay for the next showing.
// The height needs no undoing, as the caller writes it before each one.
void WMirror::PBCancel_Action()
{
    IndicatorModule::StopIndicator();
    IsOk = false;
    done(QDialog::Rejected);
}

// PBCancel_Action closes through done rather than reject, so this override does not call itself
// again.
void WMirror::reject()
{
    PBCancel_Action();
}

// Reads the preview as drawn, seam and frame included, and drops the alpha byte. Without a
// backdrop the answer is black.
QRgb WMirror::PreviewPixel(int x, int y) const
{
    const platform::PictureRef& backdrop = cCnvs_->backdrop();
    return backdrop ? backdrop->graphics().pixel(x, y) & 0xFFFFFF : 0x000000;
}

void WMirror::CCnvs_MouseMove(int x, int y)
{
    // The swatch, and so the panels' colour, follows the pointer; the preview
    // is redrawn only by a click.
    if (XWaitingForSubstitutionColor)
        PaintColorSwatch(*xRectSubStitutionColor_, PreviewPixel(x, y));
}

bool WMirror::CCnvs_MouseDown(int x, int y)
{
    if (XWaitingForSubstitutionColor) {
        // The swatch is painted before DoMirror, because the composition reads the panel colour
        // from it. Painting here as well makes a click work without a preceding move.
        PaintColorSwatch(*xRectSubStitutionColor_, PreviewPixel(x, y));
        XSubstitutionColorDefined = true;
        DoMirror();
        XWaitingForSubstitutionColor = false;
    }
    return false;
}

// The height is stored even while CanChange is false; only the redraw is held back.
void WMirror::CSliderV1_ValueChanged(double value)
{
    IndicatorModule::StopIndicator();
    MirrorHeight = platform::Int(value);
    if (CanChange)
        DoMirror();
}

void WMirror::CBSquize_Action()
{
    IndicatorModule::StopIndicator();
    Squize = cbSquize_->isChecked();
    if (CanChange)
        DoMirror();
}

// Borrows the shared colour-source dialog. Transparency is no choice for the panels, so its button
// is disabled and hidden for this showing.
bool WMirror::XRectSubStitutionColor_MouseDown()
{
    WChooseColor& choose = WChooseColor::Instance();
    choose.PBTransparent()->setEnabled(false);
    choose.PBTransparent()->setVisible(false);
    choose.LabelColorType()->setText(RiravMask::StrSubstitutionColorChoice);
    choose.ShowModal();
    // Restored before the answer is examined, so the early return on Cancel also leaves the shared
    // dialog complete for other callers.
    choose.PBTransparent()->setEnabled(true);
    choose.PBTransparent()->setVisible(true);
    if (!choose.IsOk)
        return false;
    if (choose.Rep == WChooseColor::Arbitrary) {
        const QColor c = QColorDialog::getColor(Qt::black, this, QString());
        // Qt returns an invalid colour when its dialog is cancelled; the swatch, the flag and the
        // preview then stay as they were.
        if (c.isValid()) {
            PaintColorSwatch(*xRectSubStitutionColor_, c.rgb() & 0xFFFFFF);
            XSubstitutionColorDefined = true;
            DoMirror();
        }
    } else if (choose.Rep == WChooseColor::InDrawing) {
        // Nothing is composed yet: the preview's mouse handlers take over, and the click there
        // supplies the colour and ends the mode.
        XWaitingForSubstitutionColor = true;
    }
    return false;
}

// Works as a switch: a press while the tour is running stops it, any other press builds a new tour
// and starts it.
void WMirror::BBZazizIrud_Action()
{
    const auto& thread = IndicatorModule::ListIndicatorThread;
    if (thread && thread->State() == TListIndicatorThread::Running) {
        IndicatorModule::StopIndicator();
        return;
    }
    CreateHelpIndicatorList_1();
    IndicatorModule::HelpIndicatorList->Launch();
}

// Builds a new list for each run and passes the slider, the swatch and the squeeze box with the
// same duration. Launch is left to the caller, after PrepareForRun has been called.
void WMirror::CreateHelpIndicatorList_1()
{
    IndicatorModule::SetIndicatorsParameters(this);
    IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    for (QWidget* control : {static_cast<QWidget*>(cSliderV1_),
                             static_cast<QWidget*>(xRectSubStitutionColor_),
                             static_cast<QWidget*>(cbSquize_)})
        IndicatorModule::SetUpZazizIrud(control, kTourSeconds);
    IndicatorModule::PrepareForRun(IndicatorModule::BubbleHost());
}
