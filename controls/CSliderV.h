#pragma once

#include "controls/SliderBase.h"

// The vertical slider: the track stands upright, the pointer at the top is the
// maximum, "+" moves it up, and the black legend is turned to read along the
// track, right of it (legend position 0) or left of it (1).
class CSliderV : public controls::SliderBase {
    Q_OBJECT
public:
    explicit CSliderV(QWidget* parent = nullptr);

    // The class version, and its check against the version a caller expects.
    static QString ClassVersion() { return QStringLiteral("2.0.5"); }
    static bool CheckVersion(const QString& currentVersion)
    {
        return CheckClassVersion(QStringLiteral("CSliderV"), ClassVersion(), currentVersion);
    }

    // Makes the legend's text shape anew: "System" 12, plain, black, turned a
    // quarter back. Every set-up calls it; the text is set at each paint.
    void SetStringShape();

protected:
    controls::SliderPieces Pieces(int legendPosition) const override;
    void DefineSlider(int length, int legendPosition) override;
    int Along(QPoint at) const override { return at.y(); }
    int PositionFromTravel(double q) const override;
    qint64 TravelAtPointer() const override;
    bool PlusMovesForward() const override { return false; }
    void DrawTrackAndPointer(QPainter& painter) override;
    void DrawLegend(QPainter& painter, const QString& text) override;

private:
    // The turned legend: its font, its fill and its turn.
    struct StringShape {
        QFont font;
        QColor fill;
        double rotation;
    };

    StringShape sh_;
    int stringShapeWidth_ = 0;
};
