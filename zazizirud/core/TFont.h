#pragma once

#include "platform/core/Graphics.h"

#include <QRgb>
#include <QString>

// A font description. It is a value: whoever receives one keeps a copy of its own.
struct TFont {
    QString Name = QStringLiteral("System");
    int Size = 0; // points, drawn as pixels
    bool Bold = false;
    bool Italic = false;
    bool UnderLine = false;
    QRgb Colour = 0x000000;

    // Back to the defaults above.
    void Init() { *this = TFont(); }

    // Gives a drawing context this font's size, name and styles; its drawing
    // colour is left alone.
    void ApplyTo(platform::Graphics& g) const
    {
        g.setTextSize(Size);
        g.setTextFont(Name);
        g.setBold(Bold);
        g.setItalic(Italic);
        g.setUnderline(UnderLine);
    }
};
