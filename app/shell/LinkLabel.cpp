#include "LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0x0000FF));
    setPalette(blue);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    // The cursor changes on enter and goes back to the arrow on leave.
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && Pressed) {
        Pressed();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}
