/*
 * Composes a step's text box and arrow into a picture with a mask and shows both in a separate
 * overlay window. Set must come first: it copies the look, creates the text area and prepares an
 * overlay. Go then stores the step's points and runs SetAllRects for the bounds in the tour
 * window's coordinates, SetPictAndMask to draw within them, and showOverlay to replace the overlay
 * window. That order matters, because each stage uses the result of the one before. While
 * blinking, the timer repeats the last two stages with the other text colour.
 */
#include "TIndicatorsOverLay.h"

#include "TOverlay.h"

#include "platform/core/Graphics.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kArrowHalfWidth = 12; // half the width of the arrow's head
constexpr QRgb kShown = 0x000000;
constexpr QRgb kTransparent = 0xFFFFFF;

} // namespace

TIndicatorsOverLay::TIndicatorsOverLay(QWidget* parent)
    : QWidget(parent)
    , timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("IndicatorsOverLay"));
    setGeometry(32, 32, 300, 43);
    setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    timer_->setObjectName(QStringLiteral("TimerInfos"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TIndicatorsOverLay::TimerInfos_Action);
}

TIndicatorsOverLay::~TIndicatorsOverLay()
{
    // The overlay is built for the tour's top-level window and points back here through Owner, so
    // it must not outlive this control.
    replaceOverlay(nullptr);
}

TOverlay* TIndicatorsOverLay::overlay() const
{
    return ThisOverLay.data();
}

void TIndicatorsOverLay::mousePressEvent(QMouseEvent*)
{
    QApplication::beep();
}

// Colour is not copied; Set fills it in from TextColorOn.
void TIndicatorsOverLay::SetFont(const TFont& font)
{
    Police.Size = font.Size;
    Police.Name = font.Name;
    Police.Bold = font.Bold;
    Police.Italic = font.Italic;
    Police.UnderLine = font.UnderLine;
}

void TIndicatorsOverLay::SetFont(platform::Graphics& g) const
{
    Police.ApplyTo(g);
}

void TIndicatorsOverLay::Set(const QString& text, const TIndicatorsParameters& parameters)
{
    QWidget& window = platform::Deref(parameters.ParentWindow, "quick-help tour without a window");
    // Matches the text colour given to Police below, so the first timer tick switches to
    // CouleurOff.
    On = true;
    ParentWindow = &window;
    // The window's place is taken now, once: bubbles of this tour do not follow a move.
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    P_ParentWindow = TPt(origin.x(), origin.y());
    // Provisional points, which let the bounds and pictures be computed before any step is shown;
    // Go overwrites them.
    Pi = TPt(100, 100);
    Pf = TPt(200, 70);
    BlinkTime = parameters.BlinkDuration;
    if (BlinkTime < 0)
        Blinking = false;
    Police.Init();
    SetFont(parameters.TextFont);
    TextAreaPict = std::make_unique<TTextAreaPict>();
    TextWidth = parameters.TailleTexte;
    TextAreaPict->Margin = parameters.Margin;
    TextAreaPict->CornerRadius = parameters.CornerRadius;
    JustifType = parameters.Justify;
    CouleurOn = parameters.TextColorOn;
    CouleurOff = parameters.TextColorOff;
    Police.Colour = parameters.TextColorOn;
    BColor = parameters.TextBackgroundColor;
    AColor = parameters.DecoColor;
    ArrowColor = parameters.ArrowColor;
    WithArrow = parameters.WithArrow;
    // SetText reads the font, colours, width, margin and alignment, so all of them must be set by
    // now.
    SetText(text);
    timer_->stop();
    // A duration of 1.0 gives 1000 ms; -1.0 would give -1000 and is raised to 0, since a timer
    // interval cannot be negative.
    timer_->setInterval(std::max(0, platform::Int(BlinkTime * 1000.0)));
    SetAllRects();
    SetPictAndMask();
    // This overlay lies at the window's origin and not at the bubble's bounds; showOverlay makes
    // another at the step's real place.
    replaceOverlay(makeOverlay(window, P_ParentWindow));
}

void TIndicatorsOverLay::SetText(const QString& text)
{
    TTextAreaPict& area = platform::Deref(TextAreaPict, "help bubble used before Set");
    Texte = text;
    area.Init(Police, Texte, TextWidth);
    area.Wrap(JustifType);
    area.DrawText(BColor, area.Margin, AColor);
    // Taken after DrawText, because Init leaves only a blank measuring picture.
    TextePict = area.TextPict;
}

void TIndicatorsOverLay::SetAllRects()
{
    const platform::Picture& textPicture = platform::Deref(TextePict, "help bubble without text");
    const double wt = textPicture.width(), ht = textPicture.height();
    // The text point is the centre of the box: a 200 x 60 picture at (400, 300) spans (300, 270)
    // to (500, 330).
    LeftTopText = std::make_shared<TPt>(platform::Int(Pi.x - wt / 2), platform::Int(Pi.y - ht / 2));
    RightBottomText = std::make_shared<TPt>(platform::Int(Pi.x + wt / 2), platform::Int(Pi.y + ht / 2));
    // The box spanned by the text point and the target.
    const bool right = Pf.x - Pi.x > 0, down = Pf.y - Pi.y > 0;
    // The corners are sorted per axis, as the target may lie on any side: text at (400, 300) and
    // target at (90, 35) give (90, 35) to (400, 300).
    LeftTopArrow = std::make_shared<TPt>(right ? Pi.x : Pf.x, down ? Pi.y : Pf.y);
    RightBottomArrow = std::make_shared<TPt>(right ? Pf.x : Pi.x, down ? Pf.y : Pi.y);
    TextRect = TRect();
    TextRect.Set(LeftTopText, RightBottomText);
    ArrowRect = TRect();
    if (WithArrow) {
        ArrowRect.Set(LeftTopArrow, RightBottomArrow);
        // A level or upright arrow spans a box without height or width; without this margin its
        // head would be cut off.
        ArrowRect.MakeGreater(kArrowHalfWidth, kArrowHalfWidth);
        FullRect = TextRect.UnionRect(ArrowRect);
    } else {
        // Without an arrow the target has no influence on the bubble's size.
        FullRect = TRect();
        FullRect.Set(LeftTopText, RightBottomText);
    }
}

void TIndicatorsOverLay::SetPictAndMask()
{
    const platform::Picture& textPicture = platform::Deref(TextePict, "help bubble without text");
    const TTextAreaPict& area = platform::Deref(TextAreaPict, "help bubble used before Set");
    const TPt origin = platform::Deref(FullRect.LeftTop, "help bubble without bounds");
    const int wt = textPicture.width(), ht = textPicture.height();
    const int wf = FullRect.Width(), hf = FullRect.Height();
    // From window to picture coordinates: text at (400, 300) with bounds starting at (300, 270)
    // gives (100, 30).
    LTtext = Pi - origin;

    FullPict = platform::Picture::Create(wf, hf);
    platform::Graphics pict = FullPict->graphics();
    pict.setForeColor(kTransparent);
    pict.fillRect(0, 0, wf, hf);
    Fleche.reset();
    if (WithArrow) {
        const TPt d = Pf - Pi;
        Fleche.emplace();
        // The arrow is as long as the distance between the points: an offset of (30, 40) gives 50.
        Fleche->Create(platform::Int(std::hypot(double(d.x), double(d.y))));
        Fleche->SetColor(ArrowColor);
        Fleche->Scale = 1;
        // In radians, with y growing downwards: a target straight below the text gives a quarter
        // turn, pi / 2.
        Fleche->Rotation = std::atan2(double(d.y), double(d.x));
        ArrowTip = (d + Pi) - origin;
        Fleche->Draw(pict, ArrowTip);
    }

    FullMask = platform::Picture::Create(wf, hf);
    platform::Graphics mask = FullMask->graphics();
    mask.setForeColor(kTransparent);
    mask.fillRect(0, 0, wf, hf);

    // The text box goes over the rear of the arrow.
    const int x = platform::Int(LTtext.x - wt / 2.0), y = platform::Int(LTtext.y - ht / 2.0);
    pict.drawPicture(textPicture, x, y);
    mask.setForeColor(kShown);
    // A little rounder than the frame, which lies one pixel inside the text picture.
    mask.fillRoundRect(x, y, wt, ht, area.CornerRadius + 3, area.CornerRadius + 3);
    // The same arrow at the same tip goes into the mask, otherwise the part outside the text box
    // would stay transparent.
    if (Fleche) {
        Fleche->SetColor(kShown);
        Fleche->Draw(mask, ArrowTip);
    }
}

void TIndicatorsOverLay::Go(const TPt& textPoint, const TPt& target, bool withArrow)
{
    // The guard exists before the flag changes, so the tour's setting returns even if composing
    // the step throws.
    const auto restore = qScopeGuard([this, tourSetting = WithArrow] { WithArrow = tourSetting; });
    WithArrow = withArrow;
    Go(textPoint, target);
}

void TIndicatorsOverLay::Go(const TPt& textPoint, const TPt& target)
{
    // Starting a running timer restarts it, so each step begins with a full blink interval.
    if (Blinking)
        timer_->start();
    else
        timer_->stop();
    Pi.Set(textPoint);
    Pf.Set(target);
    SetAllRects();
    SetPictAndMask();
    showOverlay();
}

void TIndicatorsOverLay::showOverlay()
{
    QWidget& window = platform::Deref(ParentWindow, "help bubble's window is gone");
    // Bounds are relative to the window, overlays are placed on the screen: origin (1000, 500)
    // plus (300, 270) gives (1300, 770).
    const TPt at = P_ParentWindow + platform::Deref(FullRect.LeftTop, "help bubble without bounds");
    // Made before the old one is deleted, so a failure here leaves the current bubble in place.
    TOverlay* next = makeOverlay(window, at);
    replaceOverlay(next);
    next->UpdateShow();
}

TOverlay* TIndicatorsOverLay::makeOverlay(QWidget& window, const TPt& at)
{
    auto* next = new TOverlay(window.window(), at.x, at.y, FullRect.Width(), FullRect.Height());
    next->setPict(FullPict->image());
    next->setMask(FullMask->image());
    next->Owner = this;
    return next;
}

// Takes ownership of next; null just removes the bubble. ThisOverLay is null before the first
// overlay and after one is destroyed elsewhere, and deleting null does nothing.
void TIndicatorsOverLay::replaceOverlay(TOverlay* next)
{
    // One bubble window at a time: the one replaced goes with it.
    delete ThisOverLay.data();
    ThisOverLay = next;
}

void TIndicatorsOverLay::Stop()
{
    // A further tick would call showOverlay and bring the bubble back.
    timer_->stop();
    if (ThisOverLay)
        ThisOverLay->Hide();
}

void TIndicatorsOverLay::FollowThisWindow()
{
    const QWidget& window = platform::Deref(ParentWindow, "help bubble's window is gone");
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // Stored as well as used, so the following steps also appear at the window's new place.
    P_ParentWindow = TPt(origin.x(), origin.y());
    const TPt at = P_ParentWindow + platform::Deref(FullRect.LeftTop, "help bubble without bounds");
    platform::Deref(ThisOverLay, "help bubble used before Set").Move(at.x, at.y);
}

void TIndicatorsOverLay::ChangeText(const QString& text)
{
    timer_->start();
    SetText(text);
    // The new text may need another height, so the bounds are computed again before drawing.
    SetAllRects();
    SetPictAndMask();
    showOverlay();
}

void TIndicatorsOverLay::TimerInfos_Action()
{
    if (!TextAreaPict)
        return;
    On = !On;
    TextAreaPict->ChangeColor(On ? CouleurOn : CouleurOff);
    TextePict = TextAreaPict->TextPict;
    // Only the colour changed, so the bounds still hold and SetAllRects is not needed.
    SetPictAndMask();
    showOverlay();
}
