#pragma once

#include "TFont.h"

#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"

#include <QList>
#include <QString>
#include <optional>

// One wrapped line and how it is drawn.
struct TLineType {
    QString Texte;
    int Alignement = 0; // 0 left, 1 centred, 2 right, 3 justified; other values are not drawn
};

// A text word-wrapped to a width and drawn into a picture with a margin, a
// background and an optional rounded frame.
class TTextAreaPict {
public:
    int TextWidth = 0;
    QString Texte;
    QString Separators;
    platform::PictureRef TextPict;
    QList<TLineType> Ligne;
    int TextHeight = 0;
    TFont TextFont;
    int Margin = 0;
    QRgb BackGoundColor = 0x000000;
    QRgb DecoColor = 0x000000;
    bool HasDeco = false;
    int CornerRadius = 0; // width and height of the corner arcs (diameters)

    // A blank measuring picture width x 200, the text and a copy of the font.
    void Init(const TFont& font, const QString& text, int width);
    void Init(const TFont& font, const QString& text, int width, const QString& extraSeparators);
    // Replaces Ligne by the lines of Texte; alignment 0 left, 1 centred, 2 right, 3 justified.
    void Wrap(int alignment);
    void DrawText(QRgb background, int margin, QRgb frame);
    void DrawText(QRgb background, int margin);
    // Without frame, on the default grey, only as high as the text and the margins.
    void DrawText(int margin);
    // Draws the picture again in another text colour.
    void ChangeColor(QRgb textColour);

    // The drawing context of TextPict, with the font applied; widths are measured with it.
    platform::Graphics& G();

private:
    void newPicture(int width, int height);
    // The font of TextFont, underline included, on a drawing context.
    void SetFont(platform::Graphics& g) const;
    void render(int height);
    int width(const QString& text);
    void wrapParagraph(const QString& paragraph, int alignment, int usable);
    void Justify(platform::Graphics& g, const QString& text, int x, int y, int xEnd);

    std::optional<platform::Graphics> g_;
};
