#pragma once

#include "controls/SliderBase.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QSignalSpy>
#include <QWidget>
#include <memory>

// A dark window holding one slider, as the program's windows hold theirs. It
// records the keys that reach it, to show that the slider passes them on.
class SliderWindow : public QWidget {
public:
    SliderWindow();
    QList<int> keysReceived;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Points the interface pictures at the ones the build drew.
void UseBuiltPictures();

// Shows the window, the mouse in its far corner, and lets every pending paint run.
void ShowAndSettle(SliderWindow& window);
// Runs the pending paints (a refresh asked for by the slider is one of them).
void Settle();

// The mouse over the canvas at a point of its own, and away from it.
void MoveMouseInto(controls::SliderBase& slider, QPoint canvasPoint);
void MoveMouseOutOf(controls::SliderBase& slider);
void ClickCanvas(controls::SliderBase& slider, QPoint canvasPoint);
void TypeOnCanvas(controls::SliderBase& slider, char key);

// The canvas as the window shows it, background included (a grab is a paint).
QImage CanvasPixels(SliderWindow& window, controls::SliderBase& slider);
// The container as the window shows it.
QImage SliderPixels(SliderWindow& window, controls::SliderBase& slider);

// The values reported so far, as doubles.
QList<double> Reports(QSignalSpy& spy);

inline constexpr QRgb kWindowColor = 0xFF3F3F3F;

// The legend font of both sliders: "System" at 12 pixels.
QFont LegendTestFont();

// How far a legend stands out from what surrounds it: the mean grey of the
// canvas where the glyphs cover their pixels fully, less the mean grey of the
// one-pixel ring just outside them. glyphs is the legend alone, drawn white
// on black where the slider draws it, at the canvas's size.
double LegendContrast(const QImage& canvas, const QImage& glyphs);
