#pragma once

#include "zazizirud/core/TFleche.h"
#include "zazizirud/core/TFont.h"
#include "zazizirud/core/TPt.h"
#include "zazizirud/core/TRect.h"
#include "zazizirud/core/TTextAreaPict.h"
#include "zazizirud/core/TourData.h"

#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QTimer;
class TOverlay;

// The help bubble: it composes a step's text box and arrow into a picture with a
// mask and shows it in an overlay window above the tour's window. The control
// itself stays invisible; the main window holds the one instance of the program.
class TIndicatorsOverLay : public QWidget {
    Q_OBJECT
public:
    explicit TIndicatorsOverLay(QWidget* parent = nullptr);
    ~TIndicatorsOverLay() override;

    double BlinkTime = 0; // seconds between two colour changes; negative: no blinking
    int JustifType = 0;   // 0 left, 1 centred, 2 right, 3 justified
    int TextWidth = 0;    // width of the text picture
    int Index = 0;        // the step being shown; only the tour player writes it

    // Prepares a tour: takes the look and the window's screen position (once),
    // composes the first text at provisional points and makes a hidden overlay.
    void Set(const QString& text, const TIndicatorsParameters& parameters);
    // Lays out a new text; the next Go composes and shows it.
    void SetText(const QString& text);
    // Shows one step; the arrow flag applies to this showing only.
    void Go(const TPt& textPoint, const TPt& target, bool withArrow);
    void Go(const TPt& textPoint, const TPt& target);
    // Stops the blinking and hides the bubble.
    void Stop();
    // Takes the window's screen position again and moves the bubble with it.
    void FollowThisWindow();
    // A new text in place of the shown one: same points, timer on, shown.
    void ChangeText(const QString& text);
    // Gives a drawing context the bubble's font: size, name, bold, italic, underline.
    void SetFont(platform::Graphics& g) const;

    QTimer* TimerInfos() const { return timer_; }
    void TimerInfos_Action();

    // What the bubble shows, for those who look at it.
    const QString& text() const { return Texte; }
    const TRect& fullRect() const { return FullRect; }
    const TRect& textRect() const { return TextRect; }
    const TRect& arrowRect() const { return ArrowRect; }
    const platform::PictureRef& fullPict() const { return FullPict; }
    const platform::PictureRef& fullMask() const { return FullMask; }
    const platform::PictureRef& textPict() const { return TextePict; }
    const TPt& textCentre() const { return LTtext; }
    const TPt& textPoint() const { return Pi; }
    const TPt& target() const { return Pf; }
    const TPt& screenOrigin() const { return P_ParentWindow; }
    // The last arrow drawn and its tip in picture coordinates; none without an arrow.
    const TFleche* arrow() const { return Fleche ? &*Fleche : nullptr; }
    const TPt& arrowTip() const { return ArrowTip; }
    bool withArrow() const { return WithArrow; }
    bool blinking() const { return Blinking; }
    const TFont& font() const { return Police; }
    TOverlay* overlay() const;

protected:
    // The control never shows; a click on it only beeps.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetFont(const TFont& font);
    void SetAllRects();
    void SetPictAndMask();
    void showOverlay();
    TOverlay* makeOverlay(QWidget& window, const TPt& screenPosition);
    void replaceOverlay(TOverlay* next);

    QString Texte;
    QRgb CouleurOn = 0;
    QPointer<TOverlay> ThisOverLay;
    QPointer<QWidget> ParentWindow;
    QRgb CouleurOff = 0;
    bool On = false;
    QRgb BColor = 0;
    QRgb AColor = 0;
    TFont Police;
    TPtRef LeftTopText, RightBottomText;
    TPt Pi, Pf;
    TPt P_ParentWindow;
    TPtRef LeftTopArrow, RightBottomArrow;
    TRect TextRect, ArrowRect, FullRect;
    platform::PictureRef FullPict, FullMask;
    TPt LTtext;
    platform::PictureRef TextePict;
    bool Blinking = true;
    std::unique_ptr<TTextAreaPict> TextAreaPict;
    QRgb ArrowColor = 0;
    bool WithArrow = false;
    std::optional<TFleche> Fleche;
    TPt ArrowTip;
    QTimer* timer_;
};
