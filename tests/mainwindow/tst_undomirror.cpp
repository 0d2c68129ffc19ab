// The mirror after undo and redo: it starts from the picture, the mask and the
// reflection band of the state shown, so stepping back and mirroring again
// gives what the same mirror gave the first time.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "effects/WMirror.h"
#include "effects/WVignette.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"

#include <QPushButton>
#include <QTest>

using fixture::Find;
using namespace OpenSaveSharePict;

namespace {

constexpr QRgb kGreen = 0x00FF00; // the substitution colour the paint tool lays

// Every row and column its own colour, and no pixel of the paint's green, so
// a reflection shows which rows it came from.
QImage Gradient()
{
    QImage image(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 512; ++x)
            line[x] = qRgb(x / 2, y / 2, 0x40);
    }
    return image;
}

struct Pictures {
    QImage picture, mask;
};

Pictures Working()
{
    return {CurrentPicture->image().copy(), CurrentMask->image().copy()};
}

void CompareWorking(const Pictures& expected)
{
    QCOMPARE(CurrentPicture->image(), expected.picture);
    QCOMPARE(CurrentMask->image(), expected.mask);
}

bool Contains(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == colour)
                return true;
    }
    return false;
}

} // namespace

class TestUndoMirror : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    ::MW& Edit()
    {
        MirrorHeight = 128;
        return tools::EditPicture(dir_, Gradient());
    }

    static void Click(::MW& w, int x, int y)
    {
        fixture::Press(w, x, y);
        fixture::Release(w, x, y);
    }

    // A green segment across the top of the picture, one undo step.
    static void PaintStroke(::MW& w)
    {
        ModeEraser = 2;
        ModeShape = 0;
        QTest::mouseClick(Find(w, "BBWork"), Qt::LeftButton);
        Click(w, 100, 100);
        Click(w, 300, 100);
        QVERIFY(Contains(CurrentPicture->image(), kGreen));
    }

    // The mirror dialog accepted with the height it opens with.
    static void Mirror(::MW& w)
    {
        const int before = StateIndex;
        const auto answer = tools::AnswerNextModal<WMirror>([](WMirror& d) {
            QCOMPARE(d.MirrorHeight, 128);
            d.PBOk()->click();
        });
        QTest::mouseClick(Find(w, "BBMirror"), Qt::LeftButton);
        QCOMPARE(StateIndex, before + 1);
        QCOMPARE(LastMirrorHeight, 128);
    }

    static void InvertedVignette(::MW& w)
    {
        const int before = StateIndex;
        const auto answer = tools::AnswerNextModal<WVignette>([](WVignette& d) {
            QTest::mouseClick(d.BBInvert(), Qt::LeftButton);
            d.PBOk()->click();
        });
        QTest::mouseClick(Find(w, "BBVignette"), Qt::LeftButton);
        QCOMPARE(StateIndex, before + 1);
    }

    static void Undo(::MW& w)
    {
        const int before = StateIndex;
        QTest::mouseClick(Find(w, "BBUndo"), Qt::LeftButton);
        QCOMPARE(StateIndex, before - 1);
    }

    static void Redo(::MW& w)
    {
        const int before = StateIndex;
        QTest::mouseClick(Find(w, "BBRedo"), Qt::LeftButton);
        QCOMPARE(StateIndex, before + 1);
    }

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase() { fixture::CloseWindow(); }

    void anUndoneStrokeStaysOutOfTheMirror()
    {
        ::MW& w = Edit();
        Mirror(w);
        const Pictures expected = Working();

        ::MW& again = Edit();
        PaintStroke(again);
        Undo(again);
        Mirror(again);
        QVERIFY(!Contains(CurrentPicture->image(), kGreen));
        CompareWorking(expected);
    }

    void mirrorUndoMirrorGivesTheFirstMirror()
    {
        ::MW& w = Edit();
        InvertedVignette(w);
        const Pictures vignetted = Working();
        Mirror(w);
        const Pictures first = Working();
        QVERIFY(first.mask != vignetted.mask);

        Undo(w);
        QCOMPARE(LastMirrorHeight, 0);
        QCOMPARE(CurrentMask->image(), vignetted.mask);
        Mirror(w);
        CompareWorking(first);

        // Back to the vignette and forth to the first mirror: the same.
        Undo(w);
        Redo(w);
        QCOMPARE(LastMirrorHeight, 128);
        QCOMPARE(CroppedOriginal->image(), first.picture);
        QCOMPARE(CroppedOriginalMask->image(), first.mask);
    }

    void mirrorPaintUndoMirrorGivesMirrorMirror()
    {
        ::MW& w = Edit();
        Mirror(w);
        Mirror(w);
        const Pictures expected = Working();

        ::MW& again = Edit();
        Mirror(again);
        PaintStroke(again);
        Undo(again);
        QCOMPARE(LastMirrorHeight, 128);
        Mirror(again);
        CompareWorking(expected);
    }
};

QTEST_MAIN(TestUndoMirror)
#include "tst_undomirror.moc"
