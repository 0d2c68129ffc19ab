#include "CSliderV.h"

#include "appstate/InterfacePictures.h"
#include "platform/core/Truncate.h"
#include "platform/core/YieldPoint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The ruler starts this far down the canvas, beside the pointer's reference
// point at position 0.
constexpr int kRulerInset = 8;
// Where the turned legend's baseline stands right of the track.
constexpr int kLegendX = 31;
// A quarter turn back, as the legend has always been written (to nine decimals).
constexpr double kLegendRotation = -1.570796325;

} // namespace

CSliderV::CSliderV(QWidget* parent)
    : SliderBase(parent)
{
    setGeometry(32, 32, 48, 300);
    canvas_->setGeometry(12, 20, 24, 260);
}

controls::SliderPieces CSliderV::Pieces(int legendPosition) const
{
    const bool right = legendPosition == 1;
    return {{LineTop(), "LineTop.png"},
            {LineVerM(), "LineVerM.png"},
            {LineBottom(), "LineBottom.png"},
            right ? controls::SliderPiece{PointeurRight(), "PointeurRight.png"}
                  : controls::SliderPiece{PointeurLeft(), "PointeurLeft.png"},
            right ? controls::SliderPiece{PointeurRightOn(), "PointeurRightOn.png"}
                  : controls::SliderPiece{PointeurLeftOn(), "PointeurLeftOn.png"}};
}

void CSliderV::SetStringShape()
{
    sh_ = {LegendFont(), QColor(0, 0, 0), kLegendRotation};
}

void CSliderV::DefineSlider(int length, int legendPosition)
{
    const platform::Picture& master = *pieces_.middle.picture;
    const int canvasHeight = length + pieces_.start.picture->height();
    int canvasWidth = canvas_->width();

    largeur_ = length;
    middle_ = controls::Stretched(master, master.width(), length - 16);
    const int rulerWidth = platform::Int(master.width() / 3.0);
    controls::RulerDrawing ruler(rulerWidth, largeur_);
    legPos_ = legendPosition;
    stringShapeWidth_ = platform::Int(TextHeight());
    SetStringShape();

    const auto tickY = [this](int i) {
        return platform::Int(double(qint64(i) * (largeur_ - 1)) / kTicks_);
    };
    if (legendPosition == 0 || legendPosition == 1)
        canvasWidth = platform::Int(master.width() * 2.0 / 3.0 + 1 + TextHeight());
    if (legendPosition == 1) {
        // Legend left: the track moves right by the room the legend takes.
        shift_ = platform::Int(TextHeight() - master.width() / 3.0);
        ruler.Line(rulerWidth - 1, 0, rulerWidth - 1, largeur_);
        for (int i = 0; i <= kTicks_; ++i) {
            ruler.Line(rulerWidth - 1, tickY(i), 1, tickY(i));
            platform::YieldPoint();
        }
    } else if (legendPosition == 0) {
        shift_ = 0;
        ruler.Line(1, 0, 1, largeur_);
        for (int i = 0; i <= kTicks_; ++i) {
            ruler.Line(1, tickY(i), rulerWidth - 1, tickY(i));
            platform::YieldPoint();
        }
    }
    ruler_ = ruler.Finish();

    canvas_->setGeometry(margin_, margin_, canvasWidth, canvasHeight);
    resize(canvasWidth + 2 * margin_, canvasHeight + 2 * margin_);
}

int CSliderV::PositionFromTravel(double q) const
{
    return platform::Int(largeur_ - q);
}

qint64 CSliderV::TravelAtPointer() const
{
    return qint64(largeur_) - pos_;
}

void CSliderV::DrawTrackAndPointer(QPainter& painter)
{
    if (legPos_ == 0 || legPos_ == 1) {
        const int x = legPos_ == 1 ? shift_ : 0;
        painter.drawImage(x, 0, start_);
        painter.drawImage(x, start_.height(), middle_);
        painter.drawImage(x, start_.height() + middle_.height(), end_);
        if (legPos_ == 0)
            painter.drawImage(0, kRulerInset, ruler_);
        else
            painter.drawImage(platform::Int(start_.width() * 2.0 / 3.0 + shift_),
                              platform::Int(start_.height() / 2.0), ruler_);
    }
    painter.drawImage(legPos_ == 1 ? shift_ : 0, PointerDrawPosition(),
                      pointeurOn_ ? pointerOn_ : pointer_);
}

void CSliderV::DrawLegend(QPainter& painter, const QString& text)
{
    if (legPos_ != 0 && legPos_ != 1)
        return;
    const QFontMetricsF metrics(sh_.font);
    const double w = metrics.horizontalAdvance(text);
    const int y = platform::Int(start_.height() + margin_ + (ruler_.height() - w) / 2);
    int x = legPos_ == 0 ? kLegendX : shift_ + 1;
    // Turned back a quarter, the text reads upward with its baseline at x; it
    // covers y .. y + w along the track and x - ascent .. x + descent across
    // it. A turned text is kept whole inside the canvas: left of the track
    // (legend position 1) the baseline moves in until the ascent fits.
    x = std::max(x, platform::Int(std::ceil(metrics.ascent())));
    x = std::min(x, canvas_->width() - platform::Int(std::ceil(metrics.descent())));
    painter.save();
    painter.setFont(sh_.font);
    painter.setPen(sh_.fill);
    painter.translate(x, y + w);
    painter.rotate(sh_.rotation * 180.0 / std::numbers::pi);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}
