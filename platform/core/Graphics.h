#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QPainter;

namespace platform {

class Picture;

// The framework's drawing context over a picture: a fore colour, a pen that
// hangs right and down from the point it is placed at, and a text style.
// Antialiasing is off, so a drawing writes exactly the colour asked for.
class Graphics {
public:
    explicit Graphics(QImage* target);

    int width() const { return target_->width(); }
    int height() const { return target_->height(); }
    QImage& image() { return *target_; }

    QRgb foreColor() const { return foreColor_; }
    void setForeColor(QRgb color) { foreColor_ = color | 0xFF000000u; }
    int penWidth() const { return penWidth_; }
    int penHeight() const { return penHeight_; }
    void setPenWidth(int w) { penWidth_ = qMax(1, w); }
    void setPenHeight(int h) { penHeight_ = qMax(1, h); }
    void setPenSize(int w, int h) { setPenWidth(w); setPenHeight(h); }

    QString textFont() const { return textFont_; }
    void setTextFont(const QString& family) { textFont_ = family; }
    double textSize() const { return textSize_; }
    void setTextSize(double size) { textSize_ = size; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    bool underline() const { return underline_; }
    void setUnderline(bool on) { underline_ = on; }

    // A line from A to B covers every pen box whose top-left corner lies on the segment.
    void drawLine(int x1, int y1, int x2, int y2);
    // Outline inside x .. x + w - 1, y .. y + h - 1, the pen drawn inward.
    void drawRect(int x, int y, int w, int h);
    void fillRect(int x, int y, int w, int h);
    // Ovals inscribed in the box x .. x + w - 1, y .. y + h - 1.
    void drawOval(int x, int y, int w, int h);
    void fillOval(int x, int y, int w, int h);
    // Corner arcs are diameters, as the framework gives them.
    void drawRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);
    void fillRoundRect(int x, int y, int w, int h, int arcWidth, int arcHeight);

    // Draws a picture through its mask at its own size.
    void drawPicture(const Picture& picture, int x, int y);
    // Draws the source rectangle of a picture scaled into the destination rectangle.
    void drawPicture(const Picture& picture, int dx, int dy, int dw, int dh,
                     int sx, int sy, int sw, int sh);

    // Text with its baseline at y.
    void drawString(const QString& text, int x, int y);
    double stringWidth(const QString& text) const;
    double textHeight() const;
    double textAscent() const;

    QRgb pixel(int x, int y) const;
    void setPixel(int x, int y, QRgb color);

    // A painter set up with this context's state (no antialiasing, fore colour, font).
    void preparePainter(QPainter& painter) const;

    // Called after every drawing: a context over a shown surface (a canvas) uses it
    // to have the widget repainted, since drawing there shows at once.
    void setChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

private:
    void fillClipped(int x, int y, int w, int h);
    QFont font() const;
    void changed() const { if (changed_) changed_(); }

    QImage* target_;
    QRgb foreColor_ = 0xFF000000u;
    int penWidth_ = 1;
    int penHeight_ = 1;
    QString textFont_ = QStringLiteral("System");
    double textSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    std::function<void()> changed_;
};

} // namespace platform
