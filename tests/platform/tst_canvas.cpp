/*
 * Checks a Canvas in two respects: which mouse handlers it calls in which order, and how its
 * backdrop and drawing surface combine into what is shown. The input tests attach an EventLog and
 * compare its lines; what MouseDown returns decides whether drag and up follow, or whether a
 * contextual click goes on to build a menu. The drawing tests paint through graphics() and compare
 * shownPixel with a grab of the widget. A grab counts as a paint and so carries out a pending wipe
 * of the surface, which makes the order of grabs and drawing matter.
 */
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ContextMenu.h"

#include <QMenu>
#include <QTest>

using platform::Canvas;
using platform::ContextMenu;
using platform::Picture;
using platform::PictureRef;

namespace {

// Takes the colour with its alpha, so opaque fills need the leading FF.
PictureRef Filled(int w, int h, QRgb color)
{
    auto picture = Picture::Create(w, h);
    picture->image().fill(color);
    return picture;
}

// Paints the whole widget to read one pixel, so unlike shownPixel it can change the canvas: the
// first paint after a new backdrop wipes the surface.
QRgb GrabbedPixel(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixel(x, y);
}

// Records every event of a canvas as text, in order.
struct EventLog {
    QStringList lines;
    // What MouseDown returns: true takes the press, so drag and up follow; false declines it.
    bool downAnswer = false;
    // Read inside MouseDown, because the question concerns the press being handled.
    bool contextualAtDown = false;

    // The handlers keep a pointer to this log, so no mouse event may reach the canvas once the log
    // is gone.
    void attach(Canvas& canvas)
    {
        canvas.MouseDown = [this](Canvas& c, int x, int y) {
            contextualAtDown = c.isContextualClick();
            lines << QStringLiteral("down %1,%2").arg(x).arg(y);
            return downAnswer;
        };
        canvas.MouseDrag = [this](Canvas&, int x, int y) { lines << QStringLiteral("drag %1,%2").arg(x).arg(y); };
        canvas.MouseUp = [this](Canvas&, int x, int y) { lines << QStringLiteral("up %1,%2").arg(x).arg(y); };
        canvas.MouseMove = [this](Canvas&, int x, int y) { lines << QStringLiteral("move %1,%2").arg(x).arg(y); };
    }
};

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dragAndUpOnlyAfterTakenPress_data();
    void dragAndUpOnlyAfterTakenPress();
    void moveOnlyWithoutButton();
    void staleReleaseDoesNotBlockNextPress();
    void contextualClickBuildsMenuAndDeliversChoice();
    void contextualClickTakenByMouseDownShowsNoMenu();
    void emptyContextualMenuIsNotShown();

    void surfaceShowsOverBackdrop();
    void newBackdropWipesSurfaceAtNextPaint();
    void repaintFromBackdropWipesSurfaceAtOnce();
    void drawingOnGraphicsRepaints();
    void backdropChangedInPlaceShowsAtNextPaint();
    void maskedBackdropIsShownThroughItsMask();
    void graphicsIsOneObjectSizedToTheCanvas();
    void cursorsMapToStandardShapes();

private:
    Canvas* canvas_ = nullptr;
};

void TestCanvas::init()
{
    canvas_ = new Canvas;
    canvas_->setGeometry(0, 0, 40, 30);
    canvas_->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas_));
}

void TestCanvas::cleanup()
{
    // The runner is static and may hold references to a finished test's locals, so it is dropped
    // after each test.
    ContextMenu::SetRunner({});
    delete canvas_;
    canvas_ = nullptr;
}

void TestCanvas::dragAndUpOnlyAfterTakenPress_data()
{
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("expected");
    // The point (50, -3) lies outside the 40 by 30 canvas and is still reported as it is, not
    // clipped to the edge.
    QTest::newRow("taken") << true << QStringList{"down 5,6", "drag 9,12", "drag 50,-3", "up 50,-3"};
    QTest::newRow("declined") << false << QStringList{"down 5,6"};
}

void TestCanvas::dragAndUpOnlyAfterTakenPress()
{
    QFETCH(bool, taken);
    QFETCH(QStringList, expected);
    EventLog log;
    log.downAnswer = taken;
    log.attach(*canvas_);

    QTest::mousePress(canvas_, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(canvas_, QPoint(9, 12));
    // A drag goes on beyond the canvas's edges.
    QTest::mouseMove(canvas_, QPoint(50, -3));
    QTest::mouseRelease(canvas_, Qt::LeftButton, {}, QPoint(50, -3));
    QCOMPARE(log.lines, expected);
    QVERIFY(!log.contextualAtDown);
}

void TestCanvas::moveOnlyWithoutButton()
{
    EventLog log;
    log.downAnswer = true;
    log.attach(*canvas_);
    // The same kind of event is reported in two ways: as a move before the press and after the
    // release, as a drag while the taken press lasts.
    QTest::mouseMove(canvas_, QPoint(3, 4));
    QTest::mousePress(canvas_, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseMove(canvas_, QPoint(7, 8));
    QTest::mouseRelease(canvas_, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseMove(canvas_, QPoint(10, 11));
    QCOMPARE(log.lines, (QStringList{"move 3,4", "down 3,4", "drag 7,8", "up 7,8", "move 10,11"}));
}

void TestCanvas::staleReleaseDoesNotBlockNextPress()
{
    // A handler that opens a dialog loses the release; the next press must count.
    EventLog log;
    log.downAnswer = true;
    log.attach(*canvas_);
    QTest::mousePress(canvas_, Qt::LeftButton, {}, QPoint(2, 2));
    // A move with no button held tells the canvas that the earlier press is over. It is logged as
    // a move, no up is made up for the lost release, and the press at (6, 6) starts afresh.
    QMouseEvent lostRelease(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas_, &lostRelease);
    QTest::mousePress(canvas_, Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseRelease(canvas_, Qt::LeftButton, {}, QPoint(6, 6));
    QCOMPARE(log.lines, (QStringList{"down 2,2", "move 4,4", "down 6,6", "up 6,6"}));
}

void TestCanvas::contextualClickBuildsMenuAndDeliversChoice()
{
    EventLog log;
    // downAnswer stays false, so the press is declined and the canvas goes on to the menu.
    log.attach(*canvas_);
    QPoint menuPoint;
    canvas_->ConstructContextualMenu = [&](Canvas&, QMenu& base, int x, int y) {
        log.lines << QStringLiteral("menu %1,%2").arg(x).arg(y);
        ContextMenu::Append(base, "Erase", "erase");
        ContextMenu::Append(base, "Fill", "floodfill", Picture::Create(16, 16));
    };
    QString chosenTag;
    canvas_->ContextualMenuAction = [&](Canvas&, QAction& item) { chosenTag = ContextMenu::Tag(item); };
    // Takes the place of the popup, which would otherwise wait for a user. Item 1 is the second
    // one appended, so the tag delivered must be floodfill.
    ContextMenu::SetRunner([&](QMenu& menu, const QPoint& globalPos) {
        menuPoint = globalPos;
        return menu.actions().at(1);
    });

    QTest::mousePress(canvas_, Qt::RightButton, {}, QPoint(12, 7));
    QTest::mouseRelease(canvas_, Qt::RightButton, {}, QPoint(12, 7));
    // There is no up line, since the declined press started no drag.
    QCOMPARE(log.lines, (QStringList{"down 12,7", "menu 12,7"}));
    QVERIFY(log.contextualAtDown);
    QCOMPARE(chosenTag, QStringLiteral("floodfill"));
    // The runner gets screen coordinates, while the handlers get the canvas's own.
    QCOMPARE(menuPoint, canvas_->mapToGlobal(QPoint(12, 7)));
}

void TestCanvas::contextualClickTakenByMouseDownShowsNoMenu()
{
    EventLog log;
    // A taken press wins over the menu even with the right button, and then drags and releases
    // like a left one.
    log.downAnswer = true;
    log.attach(*canvas_);
    bool built = false;
    canvas_->ConstructContextualMenu = [&](Canvas&, QMenu&, int, int) { built = true; };
    QTest::mousePress(canvas_, Qt::RightButton, {}, QPoint(4, 4));
    QTest::mouseMove(canvas_, QPoint(5, 5));
    QTest::mouseRelease(canvas_, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!built);
    QCOMPARE(log.lines, (QStringList{"down 4,4", "drag 5,5", "up 5,5"}));
}

void TestCanvas::emptyContextualMenuIsNotShown()
{
    bool shown = false;
    canvas_->ConstructContextualMenu = [](Canvas&, QMenu&, int, int) {};
    canvas_->ContextualMenuAction = [&](Canvas&, QAction&) { shown = true; };
    ContextMenu::SetRunner([&](QMenu& menu, const QPoint&) {
        shown = true;
        // value(0) gives a null pointer for an empty list, where at(0) would be out of range; the
        // test can then fail on shown.
        return menu.actions().value(0);
    });
    QTest::mouseClick(canvas_, Qt::RightButton, {}, QPoint(4, 4));
    QVERIFY(!shown);
}

void TestCanvas::surfaceShowsOverBackdrop()
{
    canvas_->setBackdrop(Filled(40, 30, 0xFF102030u));
    canvas_->grab(); // the first paint of a new backdrop wipes the surface
    // Colours set on a Graphics are written without alpha here and come out opaque: 0xFF0000 is
    // read back as 0xFFFF0000.
    auto& g = canvas_->graphics();
    g.setForeColor(0xFF0000);
    g.fillRect(10, 10, 5, 5);
    // What the picker reads and what the screen shows agree.
    QCOMPARE(canvas_->shownPixel(12, 12), 0xFFFF0000u);
    QCOMPARE(canvas_->shownPixel(2, 2), 0xFF102030u);
    QCOMPARE(GrabbedPixel(*canvas_, 12, 12), 0xFFFF0000u);
    QCOMPARE(GrabbedPixel(*canvas_, 2, 2), 0xFF102030u);
    // The rectangle starts at 10 and is 5 wide, so it covers 10 to 14 and x = 15 is the first
    // column outside.
    QCOMPARE(GrabbedPixel(*canvas_, 15, 12), 0xFF102030u);
    // The backdrop picture itself is untouched by the surface.
    QCOMPARE(canvas_->backdrop()->image().pixel(12, 12), 0xFF102030u);
    // The last column is 39, so x = 40 lies off the canvas and reads as 0.
    QCOMPARE(canvas_->shownPixel(40, 0), 0u);
}

void TestCanvas::newBackdropWipesSurfaceAtNextPaint()
{
    canvas_->setBackdrop(Filled(40, 30, 0xFFFFFFFFu));
    canvas_->grab();
    // This reference is kept across setBackdrop below and is still good for drawing afterwards.
    auto& g = canvas_->graphics();
    g.setForeColor(0x00FF00);
    g.fillRect(0, 0, 40, 30); // as a redraw of the background on the canvas would
    canvas_->setBackdrop(Filled(40, 30, 0xFF0000FFu));
    // Drawn after the new backdrop but before the paint: wiped as well.
    g.setForeColor(0xFF0000);
    g.fillRect(0, 0, 5, 5);
    // shownPixel already leaves out a surface that is due to be wiped, so it agrees with the
    // screen even before the paint. The grabs that follow carry out the wipe.
    QCOMPARE(canvas_->shownPixel(20, 20), 0xFF0000FFu);
    QCOMPARE(canvas_->shownPixel(1, 1), 0xFF0000FFu);
    QCOMPARE(GrabbedPixel(*canvas_, 20, 20), 0xFF0000FFu);
    QCOMPARE(GrabbedPixel(*canvas_, 1, 1), 0xFF0000FFu);
    // Drawing after that paint stays.
    g.fillRect(0, 0, 5, 5);
    QCOMPARE(GrabbedPixel(*canvas_, 1, 1), 0xFFFF0000u);
}

void TestCanvas::repaintFromBackdropWipesSurfaceAtOnce()
{
    canvas_->setBackdrop(Filled(40, 30, 0xFF808080u));
    canvas_->grab();
    auto& g = canvas_->graphics();
    g.setForeColor(0xFFFF00);
    // At x = 20 the line is at 20 * 29 / 39, about 14.9, so it passes through (20, 15).
    g.drawLine(0, 0, 39, 29);
    QCOMPARE(canvas_->shownPixel(20, 15), 0xFFFFFF00u);
    canvas_->repaintFromBackdrop();
    // Read before any grab, which shows that the wipe did not wait for a paint.
    QCOMPARE(canvas_->shownPixel(20, 15), 0xFF808080u);
    // Feedback drawn right after the wipe shows.
    g.fillRect(30, 20, 2, 2);
    // The wipe leaves the fore colour alone: the small rectangle drawn after it is still yellow.
    // It also survives this paint, so no second wipe is pending.
    QCOMPARE(GrabbedPixel(*canvas_, 20, 15), 0xFF808080u);
    QCOMPARE(GrabbedPixel(*canvas_, 31, 21), 0xFFFFFF00u);
}

void TestCanvas::drawingOnGraphicsRepaints()
{
    int paints = 0;
    canvas_->Paint = [&](Canvas&, platform::Graphics&) { ++paints; };
    canvas_->setBackdrop(Filled(40, 30, 0xFF000000u));
    // The paint caused by the new backdrop has to come first, or it could be mistaken for the one
    // caused by the drawing.
    QTRY_VERIFY(paints > 0);
    const int before = paints;
    // Nothing here calls update(); the drawing by itself must bring about the repaint.
    canvas_->graphics().fillRect(1, 1, 3, 3);
    QTRY_VERIFY(paints > before);
}

void TestCanvas::backdropChangedInPlaceShowsAtNextPaint()
{
    auto backdrop = Filled(40, 30, 0xFFFFFFFFu);
    canvas_->setBackdrop(backdrop);
    canvas_->grab();
    canvas_->graphics().setForeColor(0x0000FF);
    canvas_->graphics().fillRect(0, 0, 2, 2);
    // Draws into the picture through the reference kept by the test, without a second setBackdrop
    // that would wipe the surface.
    auto g = backdrop->graphics();
    g.setForeColor(0x123456);
    g.fillRect(0, 0, 40, 30);
    // The backdrop's drawing does not wipe the feedback on the surface.
    QCOMPARE(GrabbedPixel(*canvas_, 20, 20), 0xFF123456u);
    QCOMPARE(GrabbedPixel(*canvas_, 1, 1), 0xFF0000FFu);
}

void TestCanvas::maskedBackdropIsShownThroughItsMask()
{
    auto icon = Filled(10, 10, 0xFFFF0000u);
    QImage mask(10, 10, QImage::Format_RGB32);
    mask.fill(0xFF000000u);
    for (int y = 0; y < 10; ++y)
        mask.setPixel(9, y, 0xFFFFFFFFu);
    icon->setMask(mask);
    canvas_->setBackdrop(icon);
    QCOMPARE(canvas_->shownPixel(2, 2), 0xFFFF0000u);
    // Column 9 is white in the mask and so transparent. At x = 20 the canvas goes on but the 10
    // pixel wide picture has ended, and that reads as transparent too.
    QCOMPARE(qAlpha(canvas_->shownPixel(9, 2)), 0);
    QCOMPARE(qAlpha(canvas_->shownPixel(20, 2)), 0);
    QCOMPARE(GrabbedPixel(*canvas_, 2, 2), 0xFFFF0000u);
}

void TestCanvas::graphicsIsOneObjectSizedToTheCanvas()
{
    // Never shown, so the context has to work and follow the size without a paint.
    Canvas hidden;
    hidden.setGeometry(0, 0, 32, 32);
    auto& g = hidden.graphics();
    QCOMPARE(g.width(), 32);
    g.setForeColor(0x7F7F7F);
    hidden.setGeometry(0, 0, 100, 60);
    auto& again = hidden.graphics();
    // Callers may hold on to the reference through a resize: the address stays, while the width
    // goes from 32 to 100.
    QCOMPARE(&again, &g);
    QCOMPARE(again.width(), 100);
    QCOMPARE(again.height(), 60);
    // The fore colour left on the canvas's context is read back later.
    QCOMPARE(again.foreColor(), 0xFF7F7F7Fu);
}

void TestCanvas::cursorsMapToStandardShapes()
{
    using platform::MouseCursor;
    // Both sides are checked for each entry: the value read back from the canvas and the shape
    // that Qt really shows.
    const std::pair<MouseCursor, Qt::CursorShape> table[] = {
        {MouseCursor::OpenHand, Qt::OpenHandCursor},
        {MouseCursor::ClosedHand, Qt::ClosedHandCursor},
        {MouseCursor::Blank, Qt::BlankCursor},
        {MouseCursor::Arrow, Qt::ArrowCursor},
    };
    for (const auto& [cursor, shape] : table) {
        canvas_->setMouseCursor(cursor);
        QCOMPARE(canvas_->mouseCursor(), cursor);
        QCOMPARE(canvas_->cursor().shape(), shape);
    }
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
