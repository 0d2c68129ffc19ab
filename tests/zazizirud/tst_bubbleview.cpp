/*
 * Runs a tour of two steps over two buttons and checks where the text box and the arrow's tip fall
 * on a picture of the window. The bubble is a window of its own, which grabbing the tour window
 * does not include, so its picture is painted in afterwards. The step texts come from the buttons'
 * tooltips. Parameters and list are set up before the steps are added, and PrepareForRun follows
 * before the launch.
 */
#include "support/TourFixture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace IndicatorModule;

namespace {

// The window with the bubble painted over it through its shape, as the user sees it.
QImage composed(QWidget& window, TOverlay& bubble)
{
    QImage view = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&view);
    // The bubble's position is in screen coordinates; less the window's origin, it becomes the
    // place in the grabbed picture.
    const QPoint at = bubble.pos() - window.mapToGlobal(QPoint(0, 0));
    // The mask is relative to the bubble and must be shifted with it; without the clip, the white
    // ground around the shape would cover the window.
    painter.setClipRegion(bubble.mask().translated(at));
    painter.drawImage(at, bubble.pict());
    return view;
}

// Gives the smallest rectangle around the pixels of exactly this colour, or an invalid one if
// there are none.
QRect boundsOf(const QImage& image, QRgb colour, const QRect& within)
{
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

class TestBubbleView : public QObject {
    Q_OBJECT
private slots:
    void bubbleOverTheWindowPointsAtTheControl();
};

void TestBubbleView::bubbleOverTheWindowPointsAtTheControl()
{
    TourFixture f;
    auto* button = new QPushButton(QStringLiteral("Open"), f.window.get());
    button->setGeometry(40, 40, 90, 30);
    button->setToolTip(QStringLiteral("Opens a picture: JPEG, PNG, TIFF, GIF or PDF."));
    button->show();
    auto* other = new QPushButton(QStringLiteral("Save"), f.window.get());
    other->setGeometry(480, 580, 90, 30);
    other->setToolTip(QStringLiteral("Saves the icon family."));
    other->show();
    SetIndicatorsParameters(f.window.get());
    HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    SetUpZazizIrud(button, 3);
    SetUpZazizIrud(other, 3);
    PrepareForRun(f.host);
    f.launch();

    TOverlay* bubble = f.host->overlay();
    QVERIFY(bubble && bubble->isVisible());
    const QImage view = composed(*f.window, *bubble);
    // Pictures are saved only when this variable is set; its value is the beginning of both file
    // names.
    if (const QByteArray path = qgetenv("TAMBLORIN_SCREENSHOT"); !path.isEmpty()) {
        view.save(QString::fromLocal8Bit(path) + QStringLiteral("-composed.png"));
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(path) + QStringLiteral("-screen.png"));
    }

    // The text box: pale yellow, green frame, red text centred on (310, 325).
    const TRect& textBox = f.host->textRect();
    // A QRect includes its last column and row, while the right and bottom of a TRect lie just
    // outside, hence the minus one.
    const QRect box(QPoint(textBox.LeftTop->x, textBox.LeftTop->y),
                    QPoint(textBox.RightBottom->x - 1, textBox.RightBottom->y - 1));
    // Left plus right is twice the centre, which avoids a rounding division.
    QCOMPARE(textBox.LeftTop->x + textBox.RightBottom->x, 2 * 310);
    QCOMPARE((view.pixel(box.left() + 6, box.top() + 4) & 0xFFFFFF), 0xFFFECDu);
    QCOMPARE((view.pixel(box.left() + 1, box.center().y()) & 0xFFFFFF), 0x00FF00u);
    const QRect text = boundsOf(view, 0xFF0000, box.adjusted(3, 3, -3, -3));
    QVERIFY(text.width() > 50);
    QVERIFY2(std::abs(text.center().x() - 310) <= 4, qPrintable(QString::number(text.center().x())));
    QVERIFY(text.height() > 18); // the tag wraps to two lines at least
    // The blue arrow's tip lies on the control's centre.
    const QRect blue = boundsOf(view, 0x0000FF, QRect(0, 0, 620, 650));
    QVERIFY(blue.isValid());
    QVERIFY(QRect(40, 40, 90, 30).contains(blue.topLeft()));
    // The control's centre is 40 + 45 = 85 and 40 + 15 = 55. The arrow comes from the lower right,
    // so its tip is both its leftmost and its topmost point.
    QVERIFY(std::abs(blue.left() - 85) <= 2 && std::abs(blue.top() - 55) <= 2);

    // A click hides this bubble only; the next one comes when the time is up.
    QTest::mouseClick(bubble, Qt::LeftButton, {}, QPoint(f.host->textCentre().x, f.host->textCentre().y));
    QVERIFY(!bubble->isVisible());
    // 180 ticks use up the first step's 3 seconds. The next step replaces the overlay, so bubble
    // must not be used after this.
    f.advance(180);
    QVERIFY(f.bubbleShown());
    QCOMPARE(f.host->text(), QStringLiteral("Saves the icon family."));
}

QTEST_MAIN(TestBubbleView)
#include "tst_bubbleview.moc"
