#pragma once

#include <QImage>
#include <QList>
#include <QString>

// One interface picture drawn by the generator: its file name in Resources/
// (the extension decides the kind written) and its pixels. PNG pieces keep alpha.
struct GeneratedPicture {
    QString fileName;
    QImage image;
};

// The slider pieces: the track ends and middles, the pointers, plain and "On".
QList<GeneratedPicture> SliderPieces();
