#pragma once

#include "TFont.h"
#include "TPt.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <functional>

class QWidget;

// The look of every bubble of a tour, and the window the tour belongs to.
struct TIndicatorsParameters {
    TFont TextFont;
    QRgb TextColorOn = 0;
    QRgb TextColorOff = 0;
    double BlinkDuration = 0; // seconds; negative: no blinking
    QRgb TextBackgroundColor = 0;
    // The tour window's content widget: positions are in its coordinates. Not owned.
    QWidget* ParentWindow = nullptr;
    QRgb DecoColor = 0;
    int TailleTexte = 0; // width of the text picture
    int Margin = 0;
    int Justify = 0; // 0 left, 1 centred, 2 right, 3 justified
    QRgb ArrowColor = 0;
    int CornerRadius = 0;
    bool WithArrow = false;

    // The window, a copy of the font, and the defaults of every other field.
    void Init(QWidget* window, const TFont& font);
};

// One step of a tour. A step owns its two points; copying a step copies them.
struct THelpIndicator {
    TPt PositionDuTexte;   // centre of the text box
    TPt PositionDeLaCible; // where the arrow's tip lies
    QString Texte;
    int Duree = 0;         // ticks of 1/60 s
    bool WithArrow = false;
};

// The steps of a tour in playing order.
class THelpIndicatorLIst {
public:
    QList<THelpIndicator> Indicator;

    // Index of the last step, -1 when there is none.
    int LastIndex() const { return int(Indicator.size()) - 1; }
    // Appends an independent copy: the caller may reuse its step at once.
    void Add(const THelpIndicator& step) { Indicator.append(step); }
    // Starts the tour thread prepared last, whichever list it plays; raises
    // NilObjectException when no tour has been prepared.
    void Launch();

    // The quick-help module installs what Launch starts when it prepares a tour.
    static void SetLauncher(std::function<void()> launcher);
};
