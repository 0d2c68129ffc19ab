/*
 * Checks the length and arithmetic of points and the measuring, combining and comparing of
 * rectangles. A rectangle holds its two corners through shared pointers, so the tests separate the
 * calls that keep the caller's points from those that copy them. One without corners raises
 * NilObjectException when it is measured or changed.
 */
#include "zazizirud/core/TPt.h"
#include "zazizirud/core/TRect.h"

#include "platform/core/NilObjectException.h"

#include <QTest>

// Lets a TRect be stored in a QVariant, which the table columns and QFETCH need.
Q_DECLARE_METATYPE(TRect)

namespace {

TRect rect(int l, int t, int r, int b)
{
    TRect result;
    result.Set(l, t, r, b);
    return result;
}

QList<int> coords(const TRect& r)
{
    return {r.LeftTop->x, r.LeftTop->y, r.RightBottom->x, r.RightBottom->y};
}

} // namespace

class TestGeometry : public QObject {
    Q_OBJECT
private slots:
    void lengthOfVector_data();
    void lengthOfVector();
    void operatorsMakeNewPoints();
    void interAndUnion();
    void insideAndEquality_data();
    void insideAndEquality();
    void sharedCornersMoveWithTheRectangle();
    void copiedCornersStayApart();
    void settersAndMissingCorners();
};

void TestGeometry::lengthOfVector_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // The squares of 40000 and 30000 add up to 2,500,000,000, above the largest 32-bit int,
    // 2,147,483,647, so that row fails if the sum is formed in int.
    QTest::addColumn<double>("length");
    QTest::newRow("3,4") << 3 << 4 << 5.0;
    QTest::newRow("-3,-4") << -3 << -4 << 5.0;
    QTest::newRow("origin") << 0 << 0 << 0.0;
    // Beyond 32768 the squares no longer fit in 32 bits; the length stays exact.
    QTest::newRow("40000,30000") << 40000 << 30000 << 50000.0;
    // The smallest int has no positive counterpart in int, so this length exists only as a double.
    QTest::newRow("extremes") << std::numeric_limits<int>::min() << 0 << 2147483648.0;
}

void TestGeometry::lengthOfVector()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(double, length);
    TPt p(x, y);
    QCOMPARE(p.Len(), length);
    // Len also stores its result in the point, so Length is read after the call.
    QCOMPARE(p.Length, length);
}

void TestGeometry::operatorsMakeNewPoints()
{
    const TPt a(5, 7), b(2, 3);
    const TPt difference = a - b, sum = a + b;
    QCOMPARE(difference.x, 3);
    QCOMPARE(difference.y, 4);
    QCOMPARE(sum.x, 7);
    QCOMPARE(sum.y, 10);
    QCOMPARE(a.x, 5);
    QCOMPARE(b.y, 3);
    // The argument is the left operand: this is a - b, 5 - 2 and 7 - 3, although it is called on
    // b.
    const TPt right = b.Operator_SubtractRight(a);
    QCOMPARE(right.x, 3);
    QCOMPARE(right.y, 4);
}

void TestGeometry::interAndUnion()
{
    const TRect a = rect(0, 0, 10, 10), b = rect(20, 20, 30, 30);
    const TRect inter = a.InterRect(b);
    // The intersection takes the larger left and top and the smaller right and bottom, even for
    // rectangles that do not meet: 20 and 10 here, hence the width 10 - 20 = -10. A negative size
    // shows that there is no overlap.
    QCOMPARE(coords(inter), (QList<int>{20, 20, 10, 10}));
    QCOMPARE(inter.Width(), -10);
    QCOMPARE(inter.Height(), -10);
    QCOMPARE(coords(a.UnionRect(b)), (QList<int>{0, 0, 30, 30}));
    QCOMPARE(a.Width(), 10); // right minus left, no plus one
}

void TestGeometry::insideAndEquality_data()
{
    QTest::addColumn<TRect>("a");
    QTest::addColumn<TRect>("b");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("egal");
    QTest::addColumn<bool>("notSame");
    QTest::newRow("inner") << rect(2, 2, 5, 5) << rect(0, 0, 10, 10) << true << false << true;
    // Shared edges count as inside, so a rectangle is inside itself.
    QTest::newRow("itself") << rect(0, 0, 10, 10) << rect(0, 0, 10, 10) << true << true << false;
    QTest::newRow("overlapping") << rect(5, 5, 15, 15) << rect(0, 0, 10, 10) << false << true << true;
}

void TestGeometry::insideAndEquality()
{
    QFETCH(TRect, a);
    QFETCH(TRect, b);
    QFETCH(bool, inside);
    QFETCH(bool, egal);
    QFETCH(bool, notSame);
    // Kept to prove that the three questions leave the rectangle they are asked of unchanged.
    const QList<int> before = coords(a);
    QCOMPARE(a.IsInsideRect(b), inside);
    QCOMPARE(a.IsEgalTo(b), egal);
    QCOMPARE(a.NotTheSameAs(b), notSame);
    QCOMPARE(coords(a), before);
}

void TestGeometry::sharedCornersMoveWithTheRectangle()
{
    auto lt = std::make_shared<TPt>(100, 70), rb = std::make_shared<TPt>(200, 100);
    TRect r;
    r.Set(lt, rb);
    // Moves the corners outwards in place: 100 - 12, 70 - 12, 200 + 12 and 100 + 12. As Set kept
    // the given pointers, lt and rb change too.
    r.MakeGreater(12, 12);
    QCOMPARE(lt->x, 88);
    QCOMPARE(lt->y, 58);
    QCOMPARE(rb->x, 212);
    QCOMPARE(rb->y, 112);
    // Sharing works the other way as well: with the left at 0 and the right still at 212, the
    // width follows.
    lt->Set(0, 0);
    QCOMPARE(r.Width(), 212);
}

void TestGeometry::copiedCornersStayApart()
{
    TRect source = rect(1, 2, 3, 4), copy;
    // Setting from another rectangle makes new corners, so moving the source afterwards does not
    // reach the copy.
    copy.Set(source);
    source.LeftTop->Set(50, 50);
    QCOMPARE(coords(copy), (QList<int>{1, 2, 3, 4}));
    QVERIFY(copy.LeftTop != source.LeftTop);
}

void TestGeometry::settersAndMissingCorners()
{
    TRect r;
    // SetRect takes a corner, a width and a height, unlike Set with its four edges: 10 + 30 = 40
    // and 20 + 40 = 60.
    r.SetRect(10, 20, 30, 40);
    QCOMPARE(coords(r), (QList<int>{10, 20, 40, 60}));
    TRect empty;
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, empty.Width());
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, empty.MakeGreater(1, 1));
    // Missing corners in the argument raise the exception too, not only those of the rectangle
    // itself.
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, r.UnionRect(empty));
    // Create supplies both corners at the origin, after which the rectangle can be read.
    empty.Create();
    QCOMPARE(coords(empty), (QList<int>{0, 0, 0, 0}));
}

// Runs without an application object, as nothing here needs a window or an event loop.
QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
