#pragma once

#include "platform/core/Picture.h"

#include <QToolButton>
#include <functional>

namespace platform {

// The framework's bevel button: a push button that springs back, showing an icon
// picture at its own size (through its mask), centred, and an optional caption.
// It never takes the keyboard focus. Action runs on each click; a disabled button
// gives none. Drawn for a dark window: a small bevel, sunk while pressed, the
// icon dimmed while disabled.
class BevelButton : public QToolButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);

    // nullptr shows no icon.
    void setIconPicture(const PictureRef& picture);
    const PictureRef& iconPicture() const { return picture_; }

    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    std::function<void(BevelButton&)> Action;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PictureRef picture_;
    QImage shown_; // the icon as drawn: the picture through its mask
};

} // namespace platform
