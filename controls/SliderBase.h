#pragma once

#include "controls/SliderCanvas.h"
#include "controls/SliderPictures.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

namespace controls {

// What the horizontal and the vertical slider share: the set-up, the value
// model, the report of the value from the paint, the mouse, the "-" and "+"
// keys and the rounded outline. The slider is a container that holds one
// canvas and draws everything from the interface pictures.
//
// The state is the pointer position in pixels. Every paint of the canvas
// recomputes the value from it and raises ValueChanged when the value differs
// from the one last reported, once the paint is over (its handlers run pixel
// loops); the input handlers only move the pointer and ask for a repaint.
class SliderBase : public QWidget, private SliderCanvasHost {
    Q_OBJECT
public:
    // Every form of the set-up gives the travel in pixels, the two bounds, the
    // unit shown after the value, the number of tick intervals and the legend
    // position (0 or 1), and puts the pointer at 0. They refuse, leaving the
    // slider as it was, equal or non-finite bounds, fewer than one tick, and a
    // travel (once raised to the wider bound label) of 16 pixels or less.
    // A missing slider picture raises platform::NilObjectException, the slider
    // also left as it was.
    //
    // Integer bounds with an outline of the given colour.
    bool Resize(int length, int minValue, int maxValue, const QString& unit, int ticks,
                int legendPosition, QRgb outlineColor);
    // Real bounds, the legend formatted with the pattern; no outline.
    bool Resize(int length, double minValue, double maxValue, const QString& unit, int ticks,
                int legendPosition, const QString& format);
    // Real bounds with the pattern "-#####.0###"; no outline.
    bool Resize(int length, double minValue, double maxValue, const QString& unit, int ticks,
                int legendPosition);
    // Integer bounds; no outline.
    bool Resize(int length, int minValue, int maxValue, const QString& unit, int ticks,
                int legendPosition);
    // Real bounds, the pattern and an outline of the given colour.
    bool Resize(int length, double minValue, double maxValue, const QString& unit, int ticks,
                int legendPosition, const QString& format, QRgb outlineColor);

    // Moves the pointer to the value, not limited to the bounds, and asks for a
    // repaint; the value reported next is that of the pointer's pixel.
    void SetValue(int value);
    void SetValue(double value);
    // The value last set or computed by a paint.
    double GetValue() const;

    // True once a set-up has completed.
    bool Defined() const { return defined_; }
    // The pointer position in pixels along the track, 0 .. the travel.
    int PointerPosition() const { return pos_; }
    // The inner canvas, the slider's one focusable control.
    QWidget* Cnvs() const { return canvas_; }

signals:
    void ValueChanged(double value);

protected:
    explicit SliderBase(QWidget* parent);

    // The pictures this orientation draws for a legend position.
    virtual SliderPieces Pieces(int legendPosition) const = 0;
    // Builds the track middle and the ruler and sizes canvas and container.
    virtual void DefineSlider(int length, int legendPosition) = 0;
    // The coordinate along the track of a point of the canvas.
    virtual int Along(QPoint at) const = 0;
    // The pointer position for a travel share of q pixels from the minimum.
    virtual int PositionFromTravel(double q) const = 0;
    // The pointer's distance in pixels from the minimum's end of the track,
    // 0 .. the travel on the track.
    virtual qint64 TravelAtPointer() const = 0;
    // True when "+" moves the pointer to the next tick (a larger position).
    virtual bool PlusMovesForward() const = 0;
    virtual void DrawTrackAndPointer(QPainter& painter) = 0;
    virtual void DrawLegend(QPainter& painter, const QString& text) = 0;

    void paintEvent(QPaintEvent* event) override;

    // Warns in a message box when a class version is older than the current
    // one; true when it is not.
    static bool CheckClassVersion(const QString& className, const QString& classVersion,
                                  const QString& currentVersion);

    // The legend's font: "System" 12, plain.
    const QFont& LegendFont() const { return legendFont_; }
    double TextHeight() const;
    // Sets the pointer position from a coordinate along the track.
    void CheckPos(qint64 c);
    // The pointer position clamped to what a painter can take.
    int PointerDrawPosition() const;

    SliderCanvas* canvas_;
    int largeur_ = 0;
    int margin_ = 0;
    int kTicks_ = 10;
    int pos_ = 0;
    bool pointeurOn_ = false;
    int legPos_ = 0;
    int shift_ = 0;
    // Drawn as they are: the caps, the stretched middle, the ruler, the pointers.
    QImage start_, middle_, end_, ruler_, pointer_, pointerOn_;
    // The interface pictures of the last set-up, read by DefineSlider.
    SliderPieces pieces_;

private:
    struct SetUpRequest {
        int length;
        int ticks;
        int legendPosition;
        QString unit;
        int type;
        int minI = 0, maxI = 0;
        double minR = 0.0, maxR = 0.0;
        QString format;
        bool outline;
        QRgb outlineColor;
    };
    bool SetUp(const SetUpRequest& request);
    bool BoundsAreUsable(const SetUpRequest& request) const;
    // The value at the pointer, reported when it differs from the last report.
    // False for a slider of no known type: nothing to show.
    bool ComputeAndReport();
    void ReportAfterPaint(double value);
    QString LegendText() const;
    void StepToPreviousTick();
    void StepToNextTick();

    void CanvasPaint(QPainter& painter) override;
    bool CanvasMouseDown(QPoint at) override;
    void CanvasMouseDrag(QPoint at) override;
    void CanvasMouseEnter() override;
    void CanvasMouseExit() override;
    void CanvasKeyDown(const QString& key) override;

    QFont legendFont_;
    bool outline_ = true;
    QRgb outlineColor_ = 0x7F7F7F;
    int type_ = 0;
    QString strUnity_;
    int minValueI_ = 0, maxValueI_ = 0;
    int valueI_ = 0;
    double valueR_ = 0.0;
    double minValueR_ = 0.0, maxValueR_ = 0.0;
    QString xFormat_ = QStringLiteral("-###.0##");
    int lastValueI_ = -12345678;
    double lastValueR_ = -0.123456;
    bool defined_ = false;
};

} // namespace controls
