/*
 * Checks a BevelButton by sending it mouse events and by reading the pixels it paints. Each test
 * gets a fresh, exposed 32 by 32 button from init, whose Action adds to a counter that the click
 * tests compare. The drawing tests give it a red icon or a caption, grab the widget into an image
 * and count or sample pixels. Pure red therefore has to come from the icon alone for the counts to
 * hold.
 */
#include "platform/widgets/BevelButton.h"

#include <QTest>

using platform::BevelButton;
using platform::Picture;
using platform::PictureRef;

namespace {

// A red square with a transparent column at its right edge.
PictureRef RedIcon(int size)
{
    // In the mask black keeps a pixel and white makes it transparent, so just the column at x =
    // size - 1 vanishes.
    auto icon = Picture::Create(size, size);
    icon->image().fill(0xFFFF0000u);
    QImage mask(size, size, QImage::Format_RGB32);
    mask.fill(0xFF000000u);
    for (int y = 0; y < size; ++y)
        mask.setPixel(size - 1, y, 0xFFFFFFFFu);
    icon->setMask(mask);
    return icon;
}

// The conversion to RGB32 makes each pixel read back with alpha FF, so it can be compared with
// constants such as 0xFFFF0000.
QImage Grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestBevelButton : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickRunsActionOnce();
    void disabledOrContextualClickRunsNoAction_data();
    void disabledOrContextualClickRunsNoAction();
    void iconIsShownUnscaledAndCentred_data();
    void iconIsShownUnscaledAndCentred();
    void pressedAndDisabledLookDiffer();
    void captionIsDrawn();

private:
    BevelButton* button_ = nullptr;
    int actions_ = 0;
};

void TestBevelButton::init()
{
    actions_ = 0;
    button_ = new BevelButton;
    button_->setGeometry(0, 0, 32, 32);
    button_->Action = [this](BevelButton&) { ++actions_; };
    button_->show();
    // Grabs and clicks wait until the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(button_));
}

void TestBevelButton::cleanup()
{
    delete button_;
    button_ = nullptr;
}

void TestBevelButton::clickRunsActionOnce()
{
    QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(16, 16));
    QCOMPARE(actions_, 1);
    // Pressed inside, released outside: no click, as with any push button.
    QTest::mousePress(button_, Qt::LeftButton, {}, QPoint(16, 16));
    // The point (60, 60) lies beyond the 32 by 32 button, so the count stays at 1 from the first
    // click.
    QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(actions_, 1);
    QVERIFY(!button_->isCheckable());
    QCOMPARE(button_->focusPolicy(), Qt::NoFocus);
}

void TestBevelButton::disabledOrContextualClickRunsNoAction_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Qt::MouseButton>("button");
    // Each row differs in one respect from the left click on an enabled button that does run the
    // action.
    QTest::newRow("disabled") << false << Qt::LeftButton;
    QTest::newRow("right button") << true << Qt::RightButton;
}

void TestBevelButton::disabledOrContextualClickRunsNoAction()
{
    QFETCH(bool, enabled);
    QFETCH(Qt::MouseButton, button);
    button_->setEnabled(enabled);
    QTest::mouseClick(button_, button, {}, QPoint(16, 16));
    QCOMPARE(actions_, 0);
}

void TestBevelButton::iconIsShownUnscaledAndCentred_data()
{
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<QPoint>("iconTopLeft");
    // The expected corner is half of the space left over: (32 - 28) / 2 = 2 and (20 - 16) / 2 = 2.
    QTest::newRow("32 in 32") << QSize(32, 32) << 32 << QPoint(0, 0);
    QTest::newRow("28 in 32") << QSize(32, 32) << 28 << QPoint(2, 2);
    QTest::newRow("16 in 20") << QSize(20, 20) << 16 << QPoint(2, 2);
}

void TestBevelButton::iconIsShownUnscaledAndCentred()
{
    QFETCH(QSize, buttonSize);
    QFETCH(int, iconSize);
    QFETCH(QPoint, iconTopLeft);
    button_->resize(buttonSize);
    button_->setIconPicture(RedIcon(iconSize));
    const QImage shot = Grabbed(*button_);
    int red = 0;
    // The comparison adds 1 for each pure red pixel. A 16 pixel icon must give 16 * 15 = 240,
    // since its masked column shows the face; scaling would change the sum.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += shot.pixel(x, y) == 0xFFFF0000u;
    // Every opaque pixel of the icon, no more (unscaled), and none of the masked column.
    QCOMPARE(red, iconSize * (iconSize - 1));
    // The count alone would not notice a shifted icon, so these pin its place: the first pixel,
    // the last opaque one in the bottom row, and one in the masked column that must not be red.
    QCOMPARE(shot.pixel(iconTopLeft), 0xFFFF0000u);
    QCOMPARE(shot.pixel(iconTopLeft + QPoint(iconSize - 2, iconSize - 1)), 0xFFFF0000u);
    QVERIFY(shot.pixel(iconTopLeft + QPoint(iconSize - 1, iconSize / 2)) != 0xFFFF0000u);
}

void TestBevelButton::pressedAndDisabledLookDiffer()
{
    // A 20 pixel icon in a 32 pixel button starts at (6, 6), which leaves (3, 3) on the bare face
    // and (16, 16) inside the icon.
    button_->setIconPicture(RedIcon(20));
    const QImage normal = Grabbed(*button_);
    QTest::mousePress(button_, Qt::LeftButton, {}, QPoint(16, 16));
    const QImage pressed = Grabbed(*button_);
    // Released before disabling, so that the third picture does not mix the pressed look with the
    // disabled one.
    QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(16, 16));
    button_->setEnabled(false);
    const QImage disabled = Grabbed(*button_);

    QVERIFY(pressed != normal);
    // The face outside the icon is darker while pressed.
    QVERIFY(qGray(pressed.pixel(3, 3)) < qGray(normal.pixel(3, 3)));
    // The disabled icon is dimmed towards the face, not hidden.
    const QRgb dim = disabled.pixel(16, 16);
    // Full red is 255, so below 200 means dimmed, while a lead of more than 30 over green means
    // the icon's colour still shows.
    QVERIFY(qRed(dim) < 200);
    QVERIFY(qRed(dim) > qGreen(dim) + 30);
}

void TestBevelButton::captionIsDrawn()
{
    const QImage blank = Grabbed(*button_);
    button_->resize(60, 24);
    button_->setCaption("OK");
    QCOMPARE(button_->caption(), QStringLiteral("OK"));
    const QImage withText = Grabbed(*button_);
    // Counts pixels lighter than grey level 160, which are taken as the caption's strokes. A low
    // minimum is used instead of exact pixels, because the glyphs depend on the font.
    int light = 0;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            light += qGray(withText.pixel(x, y)) > 160;
    QVERIFY(light > 5);
    QVERIFY(blank.size() != withText.size() || blank != withText);
}

QTEST_MAIN(TestBevelButton)
#include "tst_bevelbutton.moc"
