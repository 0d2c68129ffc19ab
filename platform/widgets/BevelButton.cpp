/*
 * Paints a tool button entirely by itself from its enabled, pressed and hover state, without the
 * platform style. The setters store the icon and caption and ask for a repaint; sizeHint and
 * paintEvent then both work from the same stored image and text. Clicks come from the Qt base
 * class and are passed to Action.
 */
#include "BevelButton.h"

#include "BevelStyle.h"

#include <QPainter>

namespace platform {
namespace {

using bevel::DrawBevel;
using bevel::kFace;
using bevel::kFacePressed;
using bevel::kLight;
using bevel::kShadow;

// Further shades for a window of 0x3F3F3F.
constexpr QRgb kFaceHover = 0xFF525252u;
constexpr QRgb kFaceDisabled = 0xFF434343u;
constexpr QRgb kEdgeDisabled = 0xFF4C4C4Cu;
constexpr QRgb kText = 0xFFE6E6E6u;
constexpr QRgb kTextDisabled = 0xFF7A7A7Au;
constexpr double kDisabledOpacity = 0.35;

} // namespace

BevelButton::BevelButton(QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Action is looked up at each click, so it may be set, replaced or cleared at any time after
    // construction.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (Action)
            Action(*this);
    });
}

void BevelButton::setIconPicture(const PictureRef& picture)
{
    picture_ = picture;
    // The masked image is composed once here and not at each paint. After changing the picture
    // itself, set it again to refresh the icon. A null or empty picture leaves an empty image,
    // which counts as no icon.
    shown_ = picture && !picture->isNull() ? picture->composite() : QImage();
    update();
}

void BevelButton::setCaption(const QString& caption)
{
    setText(caption);
    update();
}

// The caption stands below the icon, so widths take the larger and heights add up. An icon of 32
// by 32 with a caption of 50 by 15 gives 50 by 47, and with the margin 58 by 55.
QSize BevelButton::sizeHint() const
{
    QSize hint = shown_.isNull() ? QSize(0, 0) : shown_.size();
    if (!text().isEmpty()) {
        const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
        hint = QSize(qMax(hint.width(), textSize.width()), hint.height() + textSize.height());
    }
    return hint + QSize(8, 8);
}

// The face lightens under the pointer.
void BevelButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    update();
}

void BevelButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    update();
}

void BevelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect r = rect();
    const bool enabled = isEnabled();
    const bool down = enabled && isDown();

    // The order decides: disabled wins over pressed, and pressed over hover, as the pointer is
    // usually over a pressed button too.
    QRgb face = kFace;
    if (!enabled)
        face = kFaceDisabled;
    else if (down)
        face = kFacePressed;
    else if (underMouse())
        face = kFaceHover;
    painter.fillRect(r, QColor::fromRgb(face));
    if (!enabled)
        DrawBevel(painter, r, kEdgeDisabled, kEdgeDisabled);
    else if (down)
        DrawBevel(painter, r, kShadow, kLight);
    else
        DrawBevel(painter, r, kLight, kShadow);

    // A pressed button's content sinks by one pixel.
    const QPoint sink = down ? QPoint(1, 1) : QPoint(0, 0);
    const int textHeight = text().isEmpty() ? 0 : fontMetrics().height();
    if (!shown_.isNull()) {
        // The icon is centred in what the caption leaves free. Without a caption, a 32-pixel icon
        // in a 40-pixel button starts at 4, 4; an icon larger than the area gets a negative offset
        // and is cut on both sides.
        const QRect iconArea = r.adjusted(0, 0, 0, -textHeight);
        const QPoint at(iconArea.left() + (iconArea.width() - shown_.width()) / 2,
                        iconArea.top() + (iconArea.height() - shown_.height()) / 2);
        painter.setOpacity(enabled ? 1.0 : kDisabledOpacity);
        painter.drawImage(at + sink, shown_);
        // Full opacity is restored because the caption has its own disabled colour and would
        // otherwise be dimmed twice.
        painter.setOpacity(1.0);
    }
    if (!text().isEmpty()) {
        painter.setPen(QColor::fromRgb(enabled ? kText : kTextDisabled));
        // At height 55 and text height 15 the caption takes rows 39 to 53 and leaves row 54 to the
        // bevel. Without an icon it is centred in the whole button.
        const QRect textArea = shown_.isNull() ? r : QRect(r.left(), r.bottom() - textHeight, r.width(), textHeight);
        painter.drawText(textArea.translated(sink), Qt::AlignCenter, text());
    }
}

} // namespace platform
