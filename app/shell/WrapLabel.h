#pragma once

#include <QWidget>

// A fixed-size label of centred plain text that wraps at word boundaries and,
// for a word longer than a line (a long file name), inside the word.
class WrapLabel : public QWidget {
    Q_OBJECT
public:
    explicit WrapLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The font the text is drawn in: the label's own, or smaller where the text
    // would not fit in the label's height.
    QFont fittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
