#pragma once

#include "MouseControl.h"
#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"

#include <QImage>

class QAction;
class QMenu;

namespace platform {

// The framework's canvas. It shows its backdrop picture (through the picture's
// mask, at its own size, at the top-left corner) and over it a transparent
// surface on which its Graphics draws, so that drawing there shows at once.
// The surface holds transient feedback only: it is emptied
// - at the first paint after a new backdrop was given (so what was drawn on the
//   surface between the two is gone too, as the framework's redraw wipes it), and
// - at once by repaintFromBackdrop().
// Changes made to the backdrop picture itself show at the next paint.
//
// Events are the hooks of MouseHooks<Canvas> plus the contextual menu:
// a contextual click that MouseDown does not take builds a menu on demand with
// ConstructContextualMenu; when that leaves at least one item the menu is shown
// and the chosen item (its tag in data(), see ContextMenu) goes to
// ContextualMenuAction. Paint runs at each paint, after the pending wipe, with
// the Graphics of the surface.
class Canvas : public MouseHooks<Canvas> {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    void setBackdrop(PictureRef picture);
    const PictureRef& backdrop() const { return backdrop_; }

    // The canvas's own drawing context, on the surface, as large as the canvas.
    // It is the same object for the life of the canvas and keeps its state
    // (fore colour, pen) between uses: keep a reference, not a copy.
    Graphics& graphics();

    // Empties the surface now and repaints from the backdrop.
    void repaintFromBackdrop();

    // The colour shown at (x, y): the surface over the backdrop, each through its
    // transparency, as ARGB; alpha 0 where neither covers the point.
    QRgb shownPixel(int x, int y) const;

    std::function<void(Canvas&, Graphics& g)> Paint;
    std::function<void(Canvas&, QMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<void(Canvas&, QAction& item)> ContextualMenuAction;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextualClick(int x, int y, const QPoint& globalPos) override;

private:
    void fitSurface();

    PictureRef backdrop_;
    QImage surface_;
    Graphics graphics_;
    bool wipePending_ = false;
    bool painting_ = false;
};

} // namespace platform
