// The colour picker over the canvas: the pick of the colour to mask from the
// displayed backdrop, the mask it gives, the overlay that follows the pointer
// and the read-outs.
#include "support/MWFixture.h"
#include "support/ToolFixture.h"

#include "appstate/AppShared.h"
#include "appstate/InterfacePictures.h"
#include "engine/OpenSaveSharePict.h"
#include "platform/widgets/BevelButton.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ContextMenu.h"
#include "platform/widgets/OvalSwatch.h"
#include "platform/widgets/RectangleSwatch.h"

#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUrl>

using fixture::Find;
using OpenSaveSharePict::ModeShape;
using OpenSaveSharePict::PickerOn;
using OpenSaveSharePict::ColorsToMaskInited;
using OpenSaveSharePict::ModeCropping;
using OpenSaveSharePict::RedMin;
using OpenSaveSharePict::InvertColor;

class TestPicker : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    MW& Reds() { return tools::EditPicture(dir_, tools::ThreeReds()); }

    // The picker armed and the pointer over the canvas at (x, y).
    MW& PickerOver(int x, int y)
    {
        MW& w = Reds();
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        tools::Enter(Find(w, "CCnvs"));
        fixture::Hover(w, x, y);
        return w;
    }

private slots:
    void initTestCase() { fixture::StartProgram(dir_); }
    void cleanupTestCase() { fixture::CloseWindow(); }

    void pickThenMaskMakesTheColourRangeTransparent()
    {
        MW& w = Reds();
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        QVERIFY(PickerOn);
        fixture::Press(w, 100, 256);
        fixture::Release(w, 100, 256);
        QVERIFY(!PickerOn);
        QVERIFY(ColorsToMaskInited);
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RPicker")->fillColor() & 0xFFFFFFu, 0xFF0000u);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("255,0,0"));
        // Tolerance 5: a half-width of 12 around 255.
        QCOMPARE(RedMin, 243);
        QVERIFY(!Find(w, "RPickerMin")->isHidden());
        QVERIFY(!Find(w, "RPickerMax")->isHidden());
        QVERIFY(!Find(w, "RPicker")->isHidden());

        QTest::mouseClick(Find(w, "BBGo"), Qt::LeftButton);
        for (QPoint p : {QPoint(50, 50), QPoint(200, 400), QPoint(400, 100), QPoint(500, 250)})
            QCOMPARE(fixture::CanvasPixel(w, p.x(), p.y()), fixture::Checkerboard(p.x(), p.y()));
        for (QPoint p : {QPoint(400, 300), QPoint(300, 500)})
            QCOMPARE(fixture::CanvasPixel(w, p.x(), p.y()), 0xF00000u);
    }

    void pickReadsTheBackgroundWhereThePictureIsTransparent()
    {
        // A transparent left half over a background colour: the pick takes
        // what the canvas shows there.
        QImage picture = tools::ThreeReds().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 256; ++x)
                picture.setPixel(x, y, 0x00000000u);
        MW& w = tools::EditPicture(dir_, picture);
        tools::ChooseBackground(w, 0x336699);
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        fixture::Press(w, 100, 100);
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RPicker")->fillColor() & 0xFFFFFFu, 0x336699u);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("51,102,153"));
    }

    void pickerButtonTwiceShowsAndHidesTheReferenceSwatch()
    {
        MW& w = Reds();
        QVERIFY(Find(w, "RPicker")->isHidden());
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        QVERIFY(!Find(w, "RPicker")->isHidden());
        QVERIFY(Find<QTimer>(w, "TimerPicker")->isActive());
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        QVERIFY(!PickerOn);
        QVERIFY(Find(w, "RPicker")->isHidden());
        QVERIFY(!Find<QTimer>(w, "TimerPicker")->isActive());
        tools::Enter(Find(w, "CCnvs"));
        QVERIFY(!tools::OverlayFollowsPointer(w, 200, 200));
    }

    void overlayFollowsThePointer_data()
    {
        QTest::addColumn<int>("shape");
        QTest::newRow("segment: oval outline") << 0;
        QTest::newRow("rectangle outline") << 2;
    }
    void overlayFollowsThePointer()
    {
        QFETCH(int, shape);
        MW& w = Reds();
        ModeShape = shape;
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        tools::Enter(Find(w, "CCnvs"));
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::Blank);
        fixture::Hover(w, 100, 300);
        const QRgb outline = InvertColor(0xFF0000, false) & 0xFFFFFFu;
        // The tool box of 20 x 20 centred on the pointer: left 90, top 290.
        QCOMPARE(fixture::CanvasPixel(w, 100, 290), outline);  // top edge, middle
        QCOMPARE(fixture::CanvasPixel(w, 90, 300), outline);   // left edge, middle
        // A rectangle's corner is drawn; an oval's is not.
        QCOMPARE(fixture::CanvasPixel(w, 90, 290) == outline, shape == 2);
        // Inside the box, below the eye-dropper: the picture.
        QCOMPARE(fixture::CanvasPixel(w, 91, 308), 0xFF0000u);
        // The eye-dropper hangs from (x - 5, y - 25).
        const platform::PictureRef dropper = Tools_Picker();
        QVERIFY(dropper);
        const QImage look = dropper->composite();
        const QImage shot = fixture::CanvasShot(w);
        int same = 0, opaque = 0;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                if (qAlpha(look.pixel(x, y)) == 255) {
                    ++opaque;
                    same += (shot.pixel(95 + x, 275 + y) & 0xFFFFFF) == (look.pixel(x, y) & 0xFFFFFF);
                }
        QVERIFY(opaque > 0);
        QVERIFY2(same * 10 >= opaque * 9, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(opaque)));
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("255,0,0"));

        // The overlay moves with the pointer: the old outline is wiped.
        fixture::Hover(w, 400, 400);
        QCOMPARE(fixture::CanvasPixel(w, 100, 290), 0xFF0000u);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("240,0,0"));
        if (const QString folder = qEnvironmentVariable("TAMBLORIN_SHOTS"); !folder.isEmpty())
            w.grab().save(folder + QStringLiteral("/picker-shape%1.png").arg(shape));
    }

    void referenceSwatchPreviewsUntilTheFirstPick()
    {
        MW& w = PickerOver(100, 100);
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RPicker")->fillColor() & 0xFFFFFFu, 0xFF0000u);
        fixture::Hover(w, 400, 100);
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RPicker")->fillColor() & 0xFFFFFFu, 0xFA0000u);
        fixture::Press(w, 400, 400);
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RPicker")->fillColor() & 0xFFFFFFu, 0xF00000u);
        // Re-armed after a pick, only the label follows the pointer.
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        tools::Leave(Find(w, "CCnvs"));
        tools::Enter(Find(w, "CCnvs"));
        fixture::Hover(w, 100, 100);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QStringLiteral("255,0,0"));
        QCOMPARE(Find<platform::RectangleSwatch>(w, "RPicker")->fillColor() & 0xFFFFFFu, 0xF00000u);
    }

    void timerRedrawsThePickerOverlayWithoutAMove()
    {
        MW& w = PickerOver(200, 200);
        Find<platform::Canvas>(w, "CCnvs")->repaintFromBackdrop();
        QCOMPARE(fixture::CanvasPixel(w, 200, 190), 0xFF0000u);
        QTRY_COMPARE_WITH_TIMEOUT(fixture::CanvasPixel(w, 200, 190), InvertColor(0xFF0000, false) & 0xFFFFFFu, 500);
    }

    void leavingEmptiesTheLabelAndKeepsThePicker()
    {
        MW& w = PickerOver(100, 100);
        tools::Leave(Find(w, "CCnvs"));
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QString());
        QVERIFY(PickerOn);
        // Outside the canvas for the window: a move there draws no overlay.
        QVERIFY(!tools::OverlayFollowsPointer(w, 100, 100));
    }

    void contextualClickDoesNotPick()
    {
        MW& w = Reds();
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        // The click goes to the canvas's menu, dismissed here, which keeps the picker on.
        platform::ContextMenu::SetRunner([](QMenu&, const QPoint&) -> QAction* { return nullptr; });
        tools::PressOn(Find(w, "CCnvs"), 100, 100, Qt::RightButton);
        platform::ContextMenu::SetRunner(nullptr);
        QVERIFY(PickerOn);
    }

    // Each way of starting another picture resets the editing state, and the
    // picker ends with it: no eye-dropper over the empty canvas or the next
    // crop frame, and a click afterwards picks nothing.
    void resetOfTheEditingStateEndsThePicker_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("another picture opened") << "open";
        QTest::newRow("open dialog cancelled") << "cancel";
        QTest::newRow("file dropped") << "drop";
    }
    void resetOfTheEditingStateEndsThePicker()
    {
        QFETCH(QString, way);
        const QString next = fixture::WritePicture(dir_, QStringLiteral("next.png"), tools::ThreeReds());
        MW& w = PickerOver(100, 300);
        QVERIFY(Find<QTimer>(w, "TimerPicker")->isActive());
        QCOMPARE(fixture::CanvasPixel(w, 100, 290), InvertColor(0xFF0000, false) & 0xFFFFFFu);

        if (way == QLatin1String("drop")) {
            fixture::Drop(w, {QUrl::fromLocalFile(next)});
        } else {
            const bool open = way == QLatin1String("open");
            bool answered = false;
            const auto answer = tools::AnswerNextModal<QFileDialog>([&answered, open, next](QFileDialog& chooser) {
                if (open) {
                    tools::ChooseInFileDialog(chooser, next);
                } else {
                    chooser.reject();
                }
                answered = true;
            });
            App().Recents.AddRecent = [](const QString&) {};
            QTest::mouseClick(Find(w, "BBOpen"), Qt::LeftButton);
            App().Recents.AddRecent = nullptr;
            QVERIFY(answered);
        }
        QCOMPARE(ModeCropping, way != QLatin1String("cancel"));
        QVERIFY(!PickerOn);
        QVERIFY(!Find<QTimer>(w, "TimerPicker")->isActive());
        QCOMPARE(Find<platform::Canvas>(w, "CCnvs")->mouseCursor(), platform::MouseCursor::Arrow);
        tools::Enter(Find(w, "CCnvs"));
        QVERIFY(!tools::OverlayFollowsPointer(w, 100, 300));
        QVERIFY(Find(w, "RPicker")->isHidden());

        // The pointer goes on moving over the canvas: it shows what lies there.
        fixture::Hover(w, 100, 300);
        const QImage backdrop = Find<platform::Canvas>(w, "CCnvs")->backdrop()->image();
        for (QPoint p : {QPoint(100, 290), QPoint(90, 300), QPoint(98, 280)})
            QTRY_COMPARE(fixture::CanvasPixel(w, p.x(), p.y()), backdrop.pixel(p) & 0xFFFFFFu);
        QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QString());

        if (way == QLatin1String("cancel")) {
            fixture::Press(w, 100, 300);
            fixture::Release(w, 100, 300);
            QVERIFY(!ColorsToMaskInited);
            QCOMPARE(Find<QLabel>(w, "LabelColor")->text(), QString());
        }
        ModeCropping = false;
    }

    void readOutsFollowThePointer()
    {
        MW& w = Reds();
        fixture::Hover(w, 400, 400);
        QCOMPARE(Find<platform::OvalSwatch>(w, "OvalIntant")->fillColor() & 0xFFFFFFu, 0xF00000u);
        // The place is kept for the overlay that the timer draws: with the
        // picker on and the pointer back, it stands there without a move.
        QTest::mouseClick(Find(w, "BBPicker"), Qt::LeftButton);
        tools::Enter(Find(w, "CCnvs"));
        QTRY_COMPARE(fixture::CanvasPixel(w, 400, 390), InvertColor(0xF00000, false) & 0xFFFFFFu);
    }
};

QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
