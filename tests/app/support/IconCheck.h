#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

// The corners of an image well's icon show the dialog's own window colour (the
// picture is a JPEG: its compression leaves a few levels of difference, so each
// corner's 4 x 4 pixels are averaged).
inline bool IconBlendsWithWindow(const QLabel& well, const QWidget& window)
{
    const QImage icon = well.pixmap().toImage();
    const QColor background = window.palette().color(QPalette::Window);
    for (const QPoint corner : {QPoint(0, 0), QPoint(icon.width() - 4, icon.height() - 4)}) {
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const QColor shown = icon.pixelColor(corner + QPoint(x, y));
                red += shown.red();
                green += shown.green();
                blue += shown.blue();
            }
        if (qAbs(red / 16 - background.red()) > 6 || qAbs(green / 16 - background.green()) > 6
            || qAbs(blue / 16 - background.blue()) > 6)
            return false;
    }
    return true;
}
