#include "CSliderH.h"

#include "appstate/InterfacePictures.h"
#include "platform/core/Truncate.h"
#include "platform/core/YieldPoint.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// The ruler starts this far in from the canvas's left edge, under the
// pointer's reference point at position 0.
constexpr int kRulerInset = 8;
// Below the legend, the ruler lies this far down the track.
constexpr int kRulerDrop = 16;

} // namespace

CSliderH::CSliderH(QWidget* parent)
    : SliderBase(parent)
{
    setGeometry(32, 32, 300, 48);
    canvas_->setGeometry(20, 14, 260, 24);
}

controls::SliderPieces CSliderH::Pieces(int legendPosition) const
{
    const bool up = legendPosition == 1;
    return {{LineLeft(), "LineLeft.png"},
            {LineHorM(), "LineHorM.png"},
            {LineRight(), "LineRight.png"},
            up ? controls::SliderPiece{PointeurUp(), "PointeurUp.png"}
               : controls::SliderPiece{PointeurDown(), "PointeurDown.png"},
            up ? controls::SliderPiece{PointeurUpOn(), "PointeurUpOn.png"}
               : controls::SliderPiece{PointeurDownOn(), "PointeurDownOn.png"}};
}

void CSliderH::DefineSlider(int length, int legendPosition)
{
    const platform::Picture& master = *pieces_.middle.picture;
    const int trackHeight = master.height();
    const int canvasWidth = length + pieces_.end.picture->width();
    int canvasHeight = canvas_->height();

    largeur_ = length;
    middle_ = controls::Stretched(master, length - 16, trackHeight);
    controls::RulerDrawing ruler(largeur_, platform::Int(trackHeight / 3.0));
    legPos_ = legendPosition;

    const auto tickX = [this](int i) {
        return platform::Int(double(qint64(i) * (largeur_ - 1)) / kTicks_);
    };
    if (legendPosition == 0 || legendPosition == 1)
        canvasHeight = platform::Int(trackHeight * 2.0 / 3.0 + TextHeight() + 1);
    if (legendPosition == 1) {
        // Legend below: the ticks hang down from the base line at the top.
        shift_ = 0;
        ruler.Line(0, 1, largeur_, 1);
        const int tickEnd = platform::Int(trackHeight / 3.0 - 2);
        for (int i = 0; i <= kTicks_; ++i) {
            ruler.Line(tickX(i), 1, tickX(i), tickEnd);
            platform::YieldPoint();
        }
    } else if (legendPosition == 0) {
        // Legend above: the track sits at the bottom, the ticks rise from the base line.
        shift_ = canvasHeight - trackHeight;
        const int y0 = platform::Int(trackHeight / 3.0 - 1);
        ruler.Line(0, y0, largeur_, y0);
        for (int i = 0; i <= kTicks_; ++i) {
            ruler.Line(tickX(i), y0, tickX(i), 1);
            platform::YieldPoint();
        }
    }
    ruler_ = ruler.Finish();

    canvas_->setGeometry(margin_, margin_, canvasWidth, canvasHeight);
    resize(canvasWidth + 2 * margin_, canvasHeight + 2 * margin_);
}

int CSliderH::PositionFromTravel(double q) const
{
    return platform::Int(q);
}

qint64 CSliderH::TravelAtPointer() const
{
    return pos_;
}

void CSliderH::DrawTrackAndPointer(QPainter& painter)
{
    if (legPos_ == 0 || legPos_ == 1) {
        painter.drawImage(0, shift_, start_);
        painter.drawImage(start_.width(), shift_, middle_);
        painter.drawImage(start_.width() + middle_.width(), shift_, end_);
        painter.drawImage(kRulerInset, legPos_ == 0 ? shift_ + kRulerDrop : shift_, ruler_);
    }
    const int y = legPos_ == 1 ? 0 : platform::Int(start_.height() / 3.0);
    painter.drawImage(PointerDrawPosition(), y, pointeurOn_ ? pointerOn_ : pointer_);
}

void CSliderH::DrawLegend(QPainter& painter, const QString& text)
{
    if (legPos_ != 0 && legPos_ != 1)
        return;
    const QFontMetricsF metrics(LegendFont());
    const int x = platform::Int((ruler_.width() - metrics.horizontalAdvance(text)) / 2 + kRulerInset);
    const int y = legPos_ == 0
                      ? platform::Int(metrics.ascent())
                      : platform::Int(canvas_->height() + metrics.ascent() - metrics.height());
    painter.setFont(LegendFont());
    // The white text gets a dark rim one pixel wide, so that it reads where it
    // stands over the light track (legend above the track) as on the window.
    painter.setPen(QColor(0x00, 0x00, 0x00));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                painter.drawText(QPointF(x + dx, y + dy), text);
    painter.setPen(QColor(0xFF, 0xFF, 0xFF));
    painter.drawText(QPointF(x, y), text);
}
