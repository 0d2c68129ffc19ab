#include "SliderBase.h"

#include "controls/NumberFormat.h"
#include "appstate/ClassGlobals.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Truncate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace controls {
namespace {

constexpr int kMargin = 3;
// The pointer's reference point lies this far along from the pointer's edge.
constexpr int kReference = 8;
// A travel this short leaves no middle piece between the two 16-pixel caps.
constexpr int kShortestTravel = 16;
// The widest travel a widget can hold with its caps and margins.
constexpr int kLongestTravel = QWIDGETSIZE_MAX - 64;
const QString kRealFormat = QStringLiteral("-#####.0###");

} // namespace

SliderBase::SliderBase(QWidget* parent)
    : QWidget(parent)
    , canvas_(new SliderCanvas(*this, this))
    , legendFont_(QStringLiteral("System"))
{
    legendFont_.setPixelSize(12);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

bool SliderBase::Resize(int length, int minValue, int maxValue, const QString& unit, int ticks,
                        int legendPosition, QRgb outlineColor)
{
    return SetUp({length, ticks, legendPosition, unit, 0, minValue, maxValue, 0.0, 0.0, QString(),
                  true, outlineColor});
}

bool SliderBase::Resize(int length, double minValue, double maxValue, const QString& unit,
                        int ticks, int legendPosition, const QString& format)
{
    return SetUp({length, ticks, legendPosition, unit, 1, 0, 0, minValue, maxValue, format, false,
                  0x7F7F7F});
}

bool SliderBase::Resize(int length, double minValue, double maxValue, const QString& unit,
                        int ticks, int legendPosition)
{
    return SetUp({length, ticks, legendPosition, unit, 1, 0, 0, minValue, maxValue, kRealFormat,
                  false, 0x7F7F7F});
}

bool SliderBase::Resize(int length, int minValue, int maxValue, const QString& unit, int ticks,
                        int legendPosition)
{
    return SetUp({length, ticks, legendPosition, unit, 0, minValue, maxValue, 0.0, 0.0,
                  QStringLiteral("-#####"), false, 0x7F7F7F});
}

bool SliderBase::Resize(int length, double minValue, double maxValue, const QString& unit,
                        int ticks, int legendPosition, const QString& format, QRgb outlineColor)
{
    return SetUp({length, ticks, legendPosition, unit, 1, 0, 0, minValue, maxValue, format, true,
                  outlineColor});
}

bool SliderBase::BoundsAreUsable(const SetUpRequest& r) const
{
    if (r.type == 0)
        return r.minI != r.maxI;
    return std::isfinite(r.minR) && std::isfinite(r.maxR) && std::isfinite(r.maxR - r.minR)
           && r.minR != r.maxR;
}

bool SliderBase::SetUp(const SetUpRequest& r)
{
    // Everything is checked before anything changes, so a refused or failed
    // set-up leaves the slider as it was.
    if (r.ticks < 1 || !BoundsAreUsable(r))
        return false;

    // The travel is never shorter than the wider bound label.
    const QString upper = r.type == 0 ? QString::number(r.maxI) : FormatNumber(r.maxR, r.format);
    const QString lower = r.type == 0 ? QString::number(r.minI) : FormatNumber(r.minR, r.format);
    const QFontMetricsF metrics(legendFont_);
    const int labelWidth
        = platform::Int(std::max(metrics.horizontalAdvance(upper), metrics.horizontalAdvance(lower)));
    const int length = std::max(r.length, labelWidth);
    if (length <= kShortestTravel || length > kLongestTravel)
        return false;

    SliderPieces pieces = Pieces(r.legendPosition);
    RequireAll(pieces);

    xFormat_ = r.format;
    outline_ = r.outline;
    outlineColor_ = r.outlineColor;
    kTicks_ = r.ticks;
    margin_ = kMargin;
    pieces_ = std::move(pieces);
    start_ = Drawable(*pieces_.start.picture);
    end_ = Drawable(*pieces_.end.picture);
    pointer_ = Drawable(*pieces_.pointer.picture);
    pointerOn_ = Drawable(*pieces_.pointerOn.picture);
    DefineSlider(length, r.legendPosition);
    strUnity_ = r.unit;
    type_ = r.type;
    minValueI_ = r.minI;
    maxValueI_ = r.maxI;
    minValueR_ = r.minR;
    maxValueR_ = r.maxR;
    pos_ = 0;
    defined_ = true;
    update();
    return true;
}

void SliderBase::SetValue(int value)
{
    valueI_ = value;
    if (!defined_)
        return;
    const qint64 travel = (qint64(value) - minValueI_) * largeur_;
    pos_ = PositionFromTravel(double(travel) / double(qint64(maxValueI_) - minValueI_));
    update();
}

void SliderBase::SetValue(double value)
{
    // A value that is not a number has no place on the track.
    if (!std::isfinite(value))
        return;
    valueR_ = value;
    if (!defined_)
        return;
    pos_ = PositionFromTravel((value - minValueR_) * largeur_ / (maxValueR_ - minValueR_));
    update();
}

double SliderBase::GetValue() const
{
    switch (type_) {
    case 0:
        return valueI_;
    case 1:
        return valueR_;
    default:
        return 0.0;
    }
}

bool SliderBase::CheckClassVersion(const QString& className, const QString& classVersion,
                                   const QString& currentVersion)
{
    if (ClassGlobals::GetClassVersion(classVersion) >= ClassGlobals::GetClassVersion(currentVersion))
        return true;
    platform::MsgBox(className + QStringLiteral(" version ") + classVersion
                     + QStringLiteral(" is older than ") + currentVersion);
    return false;
}

double SliderBase::TextHeight() const
{
    return QFontMetricsF(legendFont_).height();
}

void SliderBase::CheckPos(qint64 c)
{
    if (c < kReference)
        pos_ = 0;
    else if (c <= largeur_)
        pos_ = int(c - kReference);
    else
        pos_ = largeur_;
}

int SliderBase::PointerDrawPosition() const
{
    // Far beyond the canvas the pointer is out of sight; keep the painter's
    // coordinates within reach.
    constexpr int kFar = 1 << 20;
    return std::clamp(pos_, -kFar, kFar);
}

void SliderBase::paintEvent(QPaintEvent*)
{
    if (!outline_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(outlineColor_), 0));
    painter.setBrush(Qt::NoBrush);
    // Corner arcs 2 x Margin across, drawn inside the container.
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), margin_, margin_);
}

void SliderBase::CanvasPaint(QPainter& painter)
{
    if (!defined_)
        return;
    DrawTrackAndPointer(painter);
    if (!ComputeAndReport())
        return;
    DrawLegend(painter, LegendText());
}

bool SliderBase::ComputeAndReport()
{
    const qint64 travel = TravelAtPointer();
    if (type_ == 0) {
        // Multiplied before it is divided, so that the position SetValue gave
        // reads back as the value set: 87 / 300 x 100 falls just below 29 in
        // doubles, 87 x 100 / 300 does not. The product is exact in a double
        // up to 2^53, well past every track and range here, and cannot overflow.
        const double product = double(travel) * double(qint64(maxValueI_) - minValueI_);
        valueI_ = platform::Int(minValueI_ + product / largeur_);
        if (valueI_ != lastValueI_) {
            lastValueI_ = valueI_;
            ReportAfterPaint(valueI_);
        }
        return true;
    }
    if (type_ == 1) {
        valueR_ = minValueR_ + double(travel) / largeur_ * (maxValueR_ - minValueR_);
        if (!(valueR_ == lastValueR_)) {
            lastValueR_ = valueR_;
            ReportAfterPaint(valueR_);
        }
        return true;
    }
    return false;
}

void SliderBase::ReportAfterPaint(double value)
{
    // A handler may run pixel loops whose yield point lets paints run; inside
    // this paint they would paint over the painter still at work.
    QMetaObject::invokeMethod(this, [this, value] { emit ValueChanged(value); }, Qt::QueuedConnection);
}

QString SliderBase::LegendText() const
{
    const QString unit = strUnity_.isEmpty() ? QString() : QLatin1Char(' ') + strUnity_;
    if (type_ == 0)
        return QString::number(valueI_) + unit;
    if (strUnity_.isEmpty())
        return QString::number(valueR_, 'g', 7);
    return FormatNumber(valueR_, xFormat_) + unit;
}

bool SliderBase::CanvasMouseDown(QPoint at)
{
    CheckPos(Along(at));
    update();
    return true;
}

void SliderBase::CanvasMouseDrag(QPoint at)
{
    CheckPos(Along(at));
    update();
}

void SliderBase::CanvasMouseEnter()
{
    canvas_->setFocus(Qt::MouseFocusReason);
    pointeurOn_ = true;
    update();
}

void SliderBase::CanvasMouseExit()
{
    pointeurOn_ = false;
    update();
}

void SliderBase::CanvasKeyDown(const QString& key)
{
    // Before the first set-up there is no travel to divide by.
    if (!pointeurOn_ || !defined_)
        return;
    const bool plus = key == QLatin1String("+");
    if (!plus && key != QLatin1String("-"))
        return;
    if (plus == PlusMovesForward())
        StepToNextTick();
    else
        StepToPreviousTick();
    update();
}

// The key positions are int(i x travel / ticks); products in 64 bits, divisions in doubles.
void SliderBase::StepToPreviousTick()
{
    qint64 t = platform::Int(double(qint64(pos_) * kTicks_) / largeur_);
    if (double(t * largeur_) / kTicks_ == pos_)
        --t;
    CheckPos(qint64(platform::Int(double(t * largeur_) / kTicks_)) + kReference);
}

void SliderBase::StepToNextTick()
{
    // The tick is counted from the reference point, so a pointer just short of
    // a tick jumps over it.
    const qint64 t = platform::Int(double((qint64(pos_) + kReference) * kTicks_) / largeur_);
    CheckPos(qint64(platform::Int(double((t + 1) * largeur_) / kTicks_)) + kReference);
}

} // namespace controls
