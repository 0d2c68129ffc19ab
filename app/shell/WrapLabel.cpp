#include "WrapLabel.h"

#include <QPainter>
#include <QTextLayout>

WrapLabel::WrapLabel(QWidget* parent)
    : QWidget(parent)
{
}

void WrapLabel::setText(const QString& text)
{
    text_ = text;
    update();
}

void WrapLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each line end of the text starts a new paragraph.
    qreal y = 0;
    for (const QString& paragraph : text_.split(u'\n')) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(0, 0));
    }
}
