/*
 * Keeps a transparent surface over a backdrop picture and puts the two together at each paint.
 * Drawing through graphics() triggers the changed hook, which schedules a repaint; paintEvent then
 * does a pending wipe, runs Paint and draws backdrop and surface in that order. A new backdrop
 * only marks the wipe as pending, and shownPixel honours that mark so that it agrees with the
 * coming paint.
 */
#include "Canvas.h"

#include "ContextMenu.h"

#include <QMenu>
#include <QPainter>

namespace platform {
namespace {

// Source-over of two non-premultiplied ARGB colours.
QRgb Over(QRgb top, QRgb bottom)
{
    const int ta = qAlpha(top);
    if (ta == 255 || qAlpha(bottom) == 0)
        return top;
    if (ta == 0)
        return bottom;
    // The bottom colour counts only as far as the top lets it through. A top of alpha 128 and red
    // 200 over an opaque red 100 gives ba 127, a 255 and red 150. The early returns leave ta above
    // zero, so a is never zero.
    const int ba = qAlpha(bottom) * (255 - ta) / 255;
    const int a = ta + ba;
    auto mix = [&](int t, int b) { return (t * ta + b * ba) / a; };
    return qRgba(mix(qRed(top), qRed(bottom)), mix(qGreen(top), qGreen(bottom)),
                 mix(qBlue(top), qBlue(bottom)), a);
}

} // namespace

// The surface starts at one pixel because a null image cannot be painted on. It is declared before
// graphics_, which takes its address.
Canvas::Canvas(QWidget* parent)
    : MouseHooks<Canvas>(parent)
    , surface_(1, 1, QImage::Format_ARGB32_Premultiplied)
    , graphics_(&surface_)
{
    surface_.fill(Qt::transparent);
    graphics_.setChangedHook([this] {
        // Drawing inside Paint must not ask for another paint, or the canvas would repaint without
        // end.
        if (!painting_)
            update();
    });
}

void Canvas::fitSurface()
{
    // Hidden widgets get no resize event, so the size is checked where it matters.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    // A change of size replaces the surface with an empty one, so earlier feedback is lost; at the
    // same size it is kept.
    if (surface_.size() == wanted)
        return;
    // Assigned in place: graphics_ keeps pointing at surface_.
    surface_ = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
}

void Canvas::setBackdrop(PictureRef picture)
{
    backdrop_ = std::move(picture);
    wipePending_ = true;
    update();
}

Graphics& Canvas::graphics()
{
    fitSurface();
    return graphics_;
}

void Canvas::repaintFromBackdrop()
{
    fitSurface();
    surface_.fill(Qt::transparent);
    wipePending_ = false;
    update();
}

QRgb Canvas::shownPixel(int x, int y) const
{
    if (!rect().contains(x, y))
        return 0;
    QRgb below = 0;
    if (backdrop_ && !backdrop_->isNull() && x < backdrop_->width() && y < backdrop_->height()) {
        // The picture's own alpha byte is ignored; transparency comes from the mask alone.
        below = backdrop_->constScanLine(y)[x] | 0xFF000000u;
        if (const Picture* mask = backdrop_->maskIfAny();
            mask && x < mask->width() && y < mask->height()) {
            // White in the mask is transparent and black opaque: grey 255 gives alpha 0, grey 0
            // gives 255. Points beyond the mask's edge stay opaque.
            const int alpha = 255 - qGray(mask->constScanLine(y)[x]);
            below = (below & 0x00FFFFFFu) | (static_cast<QRgb>(alpha) << 24);
        }
    }
    // With a wipe pending, the old drawing still lies on the surface but will not be shown again.
    if (wipePending_ || !surface_.rect().contains(x, y))
        return below;
    const QRgb top = qUnpremultiply(reinterpret_cast<const QRgb*>(surface_.constScanLine(y))[x]);
    return Over(top, below);
}

void Canvas::paintEvent(QPaintEvent*)
{
    fitSurface();
    // Wiping comes before Paint, so that what Paint draws survives into this same paint.
    if (wipePending_) {
        surface_.fill(Qt::transparent);
        wipePending_ = false;
    }
    painting_ = true;
    if (Paint)
        Paint(*this, graphics_);
    painting_ = false;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (backdrop_ && !backdrop_->isNull()) {
        if (backdrop_->hasMask())
            painter.drawImage(0, 0, backdrop_->composite());
        else
            painter.drawImage(0, 0, backdrop_->image());
    }
    painter.drawImage(0, 0, surface_);
}

void Canvas::contextualClick(int x, int y, const QPoint& globalPos)
{
    if (!ConstructContextualMenu)
        return;
    // The menu and its actions live only until this method returns, so a hook must not keep a
    // reference to them.
    QMenu menu(this);
    ConstructContextualMenu(*this, menu, x, y);
    if (menu.isEmpty())
        return;
    // Closing the menu without a choice yields null, and then no action runs.
    if (QAction* chosen = ContextMenu::Run(menu, globalPos); chosen && ContextualMenuAction)
        ContextualMenuAction(*this, *chosen);
}

} // namespace platform
