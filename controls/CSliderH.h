#pragma once

#include "controls/SliderBase.h"

// The horizontal slider: the track lies flat, the pointer moves along x from
// the minimum at the left, and the white legend stands above the track
// (legend position 0) or below it (1), centred over the ruler.
class CSliderH : public controls::SliderBase {
    Q_OBJECT
public:
    explicit CSliderH(QWidget* parent = nullptr);

    // The class version, and its check against the version a caller expects.
    static QString ClassVersion() { return QStringLiteral("2.0.6"); }
    static bool CheckVersion(const QString& currentVersion)
    {
        return CheckClassVersion(QStringLiteral("CSliderH"), ClassVersion(), currentVersion);
    }

protected:
    controls::SliderPieces Pieces(int legendPosition) const override;
    void DefineSlider(int length, int legendPosition) override;
    int Along(QPoint at) const override { return at.x(); }
    int PositionFromTravel(double q) const override;
    qint64 TravelAtPointer() const override;
    bool PlusMovesForward() const override { return true; }
    void DrawTrackAndPointer(QPainter& painter) override;
    void DrawLegend(QPainter& painter, const QString& text) override;
};
