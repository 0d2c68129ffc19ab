/*
 * Builds a test picture from gradients and fixed-seed noise, so that equal sizes give equal pixels
 * and costs can be compared between runs.
 */
#pragma once

#include <QImage>

// A photograph-like picture: smooth gradients with fine noise.
inline QImage PhotoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top three bits give noise from 0 to 7.
            const int n = int(seed >> 29);
            line[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40) & 255);
        }
    }
    return image;
}
