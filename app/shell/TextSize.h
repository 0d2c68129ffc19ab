#pragma once

#include <QFont>
#include <QWidget>

// The dialogs' designs give text sizes in points of a 72 dpi screen, one
// pixel each: the text keeps the room its control was drawn for.
inline void SetDesignTextSize(QWidget* widget, int size)
{
    QFont font = widget->font();
    font.setPixelSize(size);
    widget->setFont(font);
}
