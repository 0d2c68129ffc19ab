#pragma once

#include <QString>
#include <QStringList>

// The preferences file read one line at a time, as the framework's text
// reader does: past the last line a read yields an empty line.
class PrefsLineReader {
public:
    explicit PrefsLineReader(QStringList lines) : lines_(std::move(lines)) {}

    QString ReadLine() { return next_ < lines_.size() ? lines_.at(next_++) : QString(); }
    // Lines not read yet.
    qsizetype LinesLeft() const { return lines_.size() - next_; }

private:
    QStringList lines_;
    qsizetype next_ = 0;
};
