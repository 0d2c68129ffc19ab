/*
 * Exercises PicList on small solid-colour pictures made in memory, so no file has to be read or
 * decoded. The tests fix what an empty list answers, which additions are skipped, and who holds
 * the pixels: Add keeps the caller's picture, while addPictureAndMask stores copies. Each test
 * builds its own list, so none depends on another.
 */
#include "engine/PicList.h"

#include <QtTest>

namespace {

platform::PictureRef picture(int w, int h, QRgb colour)
{
    auto p = platform::Picture::Create(w, h);
    p->image().fill(colour);
    return p;
}

} // namespace

class PicListTest : public QObject {
    Q_OBJECT

private slots:
    void emptyList();
    void addSharesAndBounds();
    void addPictureAndMaskCopies();
    void maskCutOrPadded();
};

void PicListTest::emptyList()
{
    PicList list(QStringLiteral("PDF"));
    QCOMPARE(list.type, QStringLiteral("PDF"));
    QCOMPARE(list.Count(), 0);
    // An index outside the list, negative or too large, gives null instead of failing.
    QVERIFY(!list.Get(0));
    QVERIFY(!list.Get(-1));
    QCOMPARE(list.MaxWidth(), 0);
    QCOMPARE(list.MinWidth(), 0);
    QCOMPARE(list.MaxHeight(), 0);
    QCOMPARE(list.MinHeight(), 0);
}

void PicListTest::addSharesAndBounds()
{
    PicList list(QStringLiteral("QuickTime"));
    const auto first = picture(30, 10, 0xFF0000FFu);
    list.Add(first);
    list.Add(nullptr);
    list.Add(picture(20, 40, 0xFF00FF00u));
    // The null was skipped: it neither counts nor pulls the minimum sizes down to 0.
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.Get(0), first); // the caller's picture, not a copy
    QVERIFY(!list.Get(2));
    QVERIFY(!list.Get(std::numeric_limits<int>::min()));
    QCOMPARE(list.MaxWidth(), 30);
    QCOMPARE(list.MinWidth(), 20);
    QCOMPARE(list.MaxHeight(), 40);
    QCOMPARE(list.MinHeight(), 10);
}

void PicListTest::addPictureAndMaskCopies()
{
    PicList list(QStringLiteral("PNG"));
    auto source = picture(8, 8, 0xFF123456u);
    auto mask = picture(8, 8, 0xFFFFFFFFu);
    list.addPictureAndMask(source, nullptr);
    list.addPictureAndMask(nullptr, mask);
    QCOMPARE(list.Count(), 0);

    list.addPictureAndMask(source, mask);
    QCOMPARE(list.Count(), 1);
    // Painting both sources black afterwards shows whether the entry shares their pixels; it must
    // keep the old colours.
    source->image().fill(0xFF000000u);
    mask->image().fill(0xFF000000u);
    const auto entry = list.Get(0);
    QVERIFY(entry != source);
    QCOMPARE(entry->image().pixel(3, 3), 0xFF123456u);
    QCOMPARE(entry->maskIfAny()->image().pixel(3, 3), 0xFFFFFFFFu);
}

void PicListTest::maskCutOrPadded()
{
    PicList list(QStringLiteral("Icon"));
    list.addPictureAndMask(picture(10, 10, 0xFF808080u), picture(20, 4, 0xFFFFFFFFu));
    const auto entry = list.Get(0);
    const QImage& mask = entry->maskIfAny()->image();
    // Columns 10 to 19 of the 20 x 4 mask are dropped, and rows 4 to 9 are filled in.
    QCOMPARE(mask.size(), QSize(10, 10));
    QCOMPARE(mask.pixel(9, 3), 0xFFFFFFFFu);  // the mask, cut at the picture's width
    QCOMPARE(mask.pixel(9, 4), 0xFF000000u);  // below the mask: opaque
}

QTEST_MAIN(PicListTest)
#include "tst_piclist.moc"
