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

// The buttons of the main window and of the effect dialogs.
QList<GeneratedPicture> ButtonIcons();
// The tool selectors, the shape tools, the vignette shapes and the picker cursor.
QList<GeneratedPicture> ToolIcons();
// The checkerboards, the application icon and the splash backdrop.
QList<GeneratedPicture> Backgrounds();
// The application icon of the desktop at the usual sizes, transparent around
// its tile, named by their place in an icon theme ("16x16/apps/tamblorin.png").
QList<GeneratedPicture> DesktopIcons();
