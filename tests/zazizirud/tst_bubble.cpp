/*
 * Checks how the bubble host composes a bubble from text picture, arrow and mask, and how it
 * shows, moves, hides, blinks and rewrites it. Set draws the text and composes at provisional
 * points with the overlay hidden; Go composes again for a text centre and a target and shows a new
 * overlay. Each test builds its own TourFixture and calls the host directly, without a tour, then
 * reads the results through the host's accessors.
 */
#include "support/TourFixture.h"

#include "platform/core/Graphics.h"
#include "platform/core/NilObjectException.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {

// Gives left, top, right, bottom. The corners are pointers and both must be set, so the arrow
// rectangle of a bubble without an arrow must not be passed here.
QList<int> coords(const TRect& r)
{
    return {r.LeftTop->x, r.LeftTop->y, r.RightBottom->x, r.RightBottom->y};
}

QRgb at(const platform::PictureRef& picture, int x, int y)
{
    // Drops the alpha byte, so that pixels compare with plain 0xRRGGBB values.
    return picture->image().pixel(x, y) & 0xFFFFFF;
}

// A look whose text picture for one short line is 200 x 46.
TIndicatorsParameters exampleLook(QWidget* window)
{
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = 20;
    font.Colour = 0x123456; // the parameters' font colour is not used
    TIndicatorsParameters look;
    look.Init(window, font);
    look.TailleTexte = 200;
    look.CornerRadius = 10;
    look.Justify = 1;
    look.ArrowColor = 0x0000FF;
    look.TextBackgroundColor = 0xFFFECD;
    look.DecoColor = 0x00FF00;
    // A negative duration means no blinking, which keeps the text in one colour for the pixel
    // checks.
    look.BlinkDuration = -1;
    return look;
}

} // namespace

class TestBubble : public QObject {
    Q_OBJECT
private slots:
    void workedExampleWithArrow();
    void withoutArrowTheBubbleIsTheTextBox();
    void targetUpAndLeft();
    void oneStepWithoutArrowKeepsTheTourSetting();
    void oneOverlayAtATimeAtTheCapturedPlace();
    void stopHidesOnlyAndTwiceIsHarmless();
    void blinkingFollowsTheDuration();
    void setWithoutWindowRaises();
    void changeTextInPlace();
    void followThisWindowMovesTheShownBubble();
    void fontForADrawingContext();
};

void TestBubble::workedExampleWithArrow()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    // Set composes at the provisional points (100, 100) and (200, 70).
    QCOMPARE(f.host->textPict()->width(), 200);
    QCOMPARE(f.host->textPict()->height(), 46);
    // The 200 x 46 text picture is centred on (100, 100): 100 - 100 = 0, 100 - 23 = 77, and from
    // there 200 to the right and 46 down.
    QCOMPARE(coords(f.host->textRect()), (QList<int>{0, 77, 200, 123}));
    // The box from (100, 70) to (200, 100) around both points, widened by 12 on each side.
    QCOMPARE(coords(f.host->arrowRect()), (QList<int>{88, 58, 212, 112}));
    // The union of the two rectangles above, which gives the picture its size: 212 - 0 by 123 - 58
    // = 65.
    QCOMPARE(coords(f.host->fullRect()), (QList<int>{0, 58, 212, 123}));
    QCOMPARE(f.host->fullPict()->width(), 212);
    QCOMPARE(f.host->fullPict()->height(), 65);
    // Picture coordinates are the window's less the corner (0, 58) of the full rectangle: the
    // centre (100, 100) becomes (100, 42), and the tip (200, 70) becomes (200, 12).
    QCOMPARE(f.host->textCentre().x, 100);
    QCOMPARE(f.host->textCentre().y, 42);
    QVERIFY(f.host->arrow());
    // The arrow is as long as the way from centre to target, the root of 100² + 30², about 104.4,
    // held as 104.
    QCOMPARE(f.host->arrow()->APt.at(4).x, -104);
    // The target lies 100 to the right and 30 up; with y growing downwards this is the arc tangent
    // of -30 / 100, so a turn upwards is negative.
    QVERIFY(std::abs(f.host->arrow()->Rotation - -0.29146) < 1e-5);
    QCOMPARE(f.host->arrowTip().x, 200);
    QCOMPARE(f.host->arrowTip().y, 12);
    QCOMPARE(f.host->font().Colour, QRgb(0xFF0000));

    // Picture: text box from (0, 19), arrow in blue reaching the tip.
    QCOMPARE(at(f.host->fullPict(), 100, 25), 0xFFFECDu);
    QCOMPARE(at(f.host->fullPict(), 1, 42), 0x00FF00u);
    QCOMPARE(at(f.host->fullPict(), 196, 13), 0x0000FFu);
    // This point is above the text box, whose top is 77 - 58 = 19, and away from the arrow, so it
    // keeps the white ground.
    QCOMPARE(at(f.host->fullPict(), 5, 5), 0xFFFFFFu);
    // Mask: black on the rounded box and the arrow, white elsewhere.
    QCOMPARE(at(f.host->fullMask(), 100, 42), 0x000000u);
    QCOMPARE(at(f.host->fullMask(), 196, 13), 0x000000u);
    // The corner pixel of the box is cut off by the rounding and so lies outside the shape.
    QCOMPARE(at(f.host->fullMask(), 0, 19), 0xFFFFFFu);
    QCOMPARE(at(f.host->fullMask(), 5, 5), 0xFFFFFFu);
    // Row 64 is the last of the 65, so the shape reaches down to the picture's lower edge.
    QCOMPARE(at(f.host->fullMask(), 150, 64), 0x000000u);

    // The overlay exists, hidden, at the window's place with the bubble's size.
    QVERIFY(f.host->overlay());
    QVERIFY(!f.host->overlay()->isVisible());
    QCOMPARE(f.host->overlay()->size(), QSize(212, 65));
    // The offset of the full rectangle is not added yet; only Go puts the overlay at its place in
    // the window.
    QCOMPARE(f.host->overlay()->pos(), f.window->mapToGlobal(QPoint(0, 0)));
}

void TestBubble::withoutArrowTheBubbleIsTheTextBox()
{
    TourFixture f;
    TIndicatorsParameters look = exampleLook(f.window.get());
    look.WithArrow = false;
    f.host->Set(QStringLiteral("Hi"), look);
    // This compares pointers: the full rectangle holds the text rectangle's own corner, not one
    // with equal values.
    QVERIFY(f.host->fullRect().LeftTop == f.host->textRect().LeftTop);
    QVERIFY(!f.host->arrowRect().LeftTop);
    QVERIFY(!f.host->arrow());
    QCOMPARE(f.host->fullPict()->image().size(), QSize(200, 46));
    QCOMPARE(at(f.host->fullMask(), 100, 23), 0x000000u);
    QCOMPARE(at(f.host->fullMask(), 0, 0), 0xFFFFFFu);
}

void TestBubble::targetUpAndLeft()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    f.host->Go(TPt(300, 300), TPt(150, 200));
    // The points span 150 to 300 and 200 to 300, and the margin of 12 on each side gives 138, 188,
    // 312, 312.
    QCOMPARE(coords(f.host->arrowRect()), (QList<int>{138, 188, 312, 312}));
    // An arrow to the left is turned by more than a quarter circle; either sign is accepted, since
    // both can describe the same direction.
    QVERIFY(f.host->arrow()->Rotation < -M_PI / 2 || f.host->arrow()->Rotation > M_PI / 2);
    // The tip is the target in picture coordinates, and it is drawn.
    const TPt tip = f.host->arrowTip();
    // The full rectangle starts at (138, 188), so the tip comes out at (12, 12), the margin away
    // from the picture's edges.
    QCOMPARE(tip.x, 150 - f.host->fullRect().LeftTop->x);
    QCOMPARE(tip.y, 200 - f.host->fullRect().LeftTop->y);
    // Steps back from the tip along the arrow's own axis, which runs 150 across for 100 down, to a
    // place where the arrow has some width.
    QCOMPARE(at(f.host->fullPict(), tip.x + 3, tip.y + 2), 0x0000FFu);
}

void TestBubble::oneStepWithoutArrowKeepsTheTourSetting()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    f.host->Go(TPt(310, 325), TPt(22, 17), false);
    QVERIFY(!f.host->arrow());
    QCOMPARE(f.host->fullPict()->image().size(), QSize(200, 46));
    // The false passed to Go holds for that one step; the setting stays true, so the next Go
    // without it draws the arrow again.
    QVERIFY(f.host->withArrow());
    f.host->Go(TPt(310, 325), TPt(22, 17));
    QVERIFY(f.host->arrow());
}

void TestBubble::oneOverlayAtATimeAtTheCapturedPlace()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    const QPoint origin = f.window->mapToGlobal(QPoint(0, 0));
    f.window->move(200, 150); // bubbles of this tour do not follow
    f.host->Go(TPt(310, 325), TPt(22, 17));
    QPointer<TOverlay> first = f.host->overlay();
    QVERIFY(first->isVisible());
    QCOMPARE(first->pos(), origin + QPoint(f.host->fullRect().LeftTop->x, f.host->fullRect().LeftTop->y));
    f.host->Go(TPt(300, 300), TPt(500, 600));
    // The pointer turns null when its overlay is destroyed, so Go has deleted the old bubble by
    // the time it returns.
    QVERIFY(!first);
    // Overlays are found as children of the tour window, so Qt's ownership rules delete them along
    // with it.
    QCOMPARE(f.window->findChildren<TOverlay*>().size(), 1);
    QVERIFY(f.host->overlay()->isVisible());
    QVERIFY(f.host->overlay()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(f.host->overlay()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(f.host->overlay()->testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestBubble::stopHidesOnlyAndTwiceIsHarmless()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    f.host->Stop(); // after Set, before any Go
    f.host->Go(TPt(310, 325), TPt(22, 17));
    f.host->Index = 3;
    f.host->Stop();
    f.host->Stop();
    QVERIFY(f.host->overlay());
    QVERIFY(!f.host->overlay()->isVisible());
    // Stop only hides: the step index and the target keep their values.
    QCOMPARE(f.host->Index, 3);
    QCOMPARE(f.host->target().x, 22);
}

void TestBubble::blinkingFollowsTheDuration()
{
    TourFixture f;
    TIndicatorsParameters look = exampleLook(f.window.get());
    f.host->TimerInfos_Action(); // before any Set: nothing
    QVERIFY(!f.host->textPict());
    look.BlinkDuration = 1.0;
    f.host->Set(QStringLiteral("Hi"), look);
    QVERIFY(f.host->blinking());
    // The duration is given in seconds and the timer runs in milliseconds.
    QCOMPARE(f.host->TimerInfos()->interval(), 1000);
    f.host->Go(TPt(310, 325), TPt(22, 17));
    QVERIFY(f.host->TimerInfos()->isActive());
    // A tick redraws the text picture, so counting the pixels of exactly the text colour tells
    // which phase is showing.
    f.host->TimerInfos_Action(); // first tick: the off colour
    auto count = [&](QRgb colour) {
        int n = 0;
        const QImage& image = f.host->textPict()->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    };
    QCOMPARE(count(0xFF0000), 0);
    QVERIFY(f.host->overlay()->isVisible());
    look.BlinkDuration = -1;
    f.host->Set(QStringLiteral("Hi"), look);
    look.BlinkDuration = 1.0;
    f.host->Set(QStringLiteral("Hi"), look);
    QVERIFY(!f.host->blinking()); // once off, it stays off
    f.host->Go(TPt(310, 325), TPt(22, 17));
    QVERIFY(!f.host->TimerInfos()->isActive());
}

void TestBubble::setWithoutWindowRaises()
{
    TourFixture f;
    // Making the look is part of the tested expression, so the exception counts whether Init or
    // Set raises it.
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException,
                             f.host->Set(QStringLiteral("Hi"), exampleLook(nullptr)));
}

// A new text on the shown bubble: the same points, a new bubble window there,
// the timer on.
void TestBubble::changeTextInPlace()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    f.host->Go(TPt(310, 325), TPt(22, 17));
    // Taken before ChangeText, which makes a new text picture.
    const int shortHeight = f.host->textPict()->height();
    QPointer<TOverlay> before = f.host->overlay();

    f.host->ChangeText(QStringLiteral("A longer text that takes more than one line of the bubble"));
    QCOMPARE(f.host->text(), QStringLiteral("A longer text that takes more than one line of the bubble"));
    QVERIFY(f.host->textPict()->height() > shortHeight);
    QCOMPARE(f.host->textPoint().x, 310);
    QCOMPARE(f.host->textPoint().y, 325);
    QCOMPARE(f.host->target().x, 22);
    QCOMPARE(f.host->target().y, 17);
    QVERIFY(f.host->arrow());
    QVERIFY(!before);
    QVERIFY(f.host->overlay()->isVisible());
    QCOMPARE(f.host->overlay()->size(), QSize(f.host->fullRect().Width(), f.host->fullRect().Height()));
    const QPoint origin = f.window->mapToGlobal(QPoint(0, 0));
    QCOMPARE(f.host->overlay()->pos(),
             origin + QPoint(f.host->fullRect().LeftTop->x, f.host->fullRect().LeftTop->y));
    // ChangeText starts the timer even though this look asks for no blinking.
    QVERIFY(f.host->TimerInfos()->isActive());
}

// After the window has moved, the same bubble window follows it; the next
// step is placed by the new position too.
void TestBubble::followThisWindowMovesTheShownBubble()
{
    TourFixture f;
    f.host->Set(QStringLiteral("Hi"), exampleLook(f.window.get()));
    f.host->Go(TPt(310, 325), TPt(22, 17));
    QPointer<TOverlay> shown = f.host->overlay();
    // The bubble's place relative to the window, which has to be the same after the move.
    const QPoint offset = shown->pos() - f.window->mapToGlobal(QPoint(0, 0));

    f.window->move(f.window->pos() + QPoint(40, 30));
    const QPoint moved = f.window->mapToGlobal(QPoint(0, 0));
    f.host->FollowThisWindow();
    // Following moves the existing overlay, whereas Go and ChangeText replace it.
    QCOMPARE(f.host->overlay(), shown.data());
    QCOMPARE(shown->pos(), moved + offset);
    QCOMPARE(f.host->screenOrigin().x, moved.x());
    QCOMPARE(f.host->screenOrigin().y, moved.y());

    f.host->Go(TPt(310, 325), TPt(22, 17));
    // FollowThisWindow also renewed the stored origin; without that call, Go would still place the
    // bubble by the position captured in Set.
    QCOMPARE(f.host->overlay()->pos(), moved + offset);
}

void TestBubble::fontForADrawingContext()
{
    TourFixture f;
    TIndicatorsParameters look = exampleLook(f.window.get());
    look.TextFont.Bold = true;
    look.TextFont.UnderLine = true;
    f.host->Set(QStringLiteral("Hi"), look);
    QImage image(10, 10, QImage::Format_RGB32);
    platform::Graphics g(&image);
    g.setForeColor(0x00FF00);
    f.host->SetFont(g);
    QCOMPARE(g.textSize(), 20.0);
    QCOMPARE(g.textFont(), QStringLiteral("Arial"));
    QVERIFY(g.bold());
    QVERIFY(!g.italic());
    QVERIFY(g.underline());
    // SetFont passes on name, size and style but leaves the drawing colour to the caller, so the
    // green set above remains.
    QCOMPARE(g.foreColor() & 0xFFFFFF, 0x00FF00u);
}

QTEST_MAIN(TestBubble)
#include "tst_bubble.moc"
