#include "appstate/AppShared.h"
#include "app/program/Program.h"
#include "app/shell/AppObject.h"
#include "app/shell/AskForGenericName.h"
#include "app/shell/MainMenuBar.h"
#include "controls/CSliderH.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "mainwindow/MW.h"
#include "platform/core/MessageBox.h"
#include "platform/widgets/BevelButton.h"
#include "support/ConfigFolder.h"
#include "shared/ModalDriver.h"

#include "../mainwindow/support/MWFixture.h"
#include "../mainwindow/support/ToolFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using fixture::Find;
using namespace OpenSaveSharePict;

namespace {

// A photo-like picture wider than high: a blue backdrop with a slight grain
// and a red disc in the middle.
QImage BlueBackdropRedDisc()
{
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int dx = x - 300, dy = y - 200;
            const int grain = (x * 7 + y * 13) % 9 - 4;
            line[x] = dx * dx + dy * dy < 120 * 120 ? qRgb(224, 48, 32)
                                                    : qRgb(42 + grain, 92 + grain, 200 + grain);
        }
    }
    return image;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

void Click(QAbstractButton* button)
{
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The program as a user meets it: the real application object with the real
// editing window, its preferences file, undo folder and dialogs, from the
// picture handed over by the system to the saved icon family and the quit.
class RoadTest : public QObject {
    Q_OBJECT

    ConfigFolder config_;
    QTemporaryDir home_;
    QTemporaryDir tmp_;
    QTemporaryDir pictures_;
    QTemporaryDir output_;
    std::unique_ptr<AppObject> app_;
    int quits_ = 0;
    QString photo_;

    ::MW& window() { return *::MW::Existing(); }

    void openAndValidate()
    {
        app_->Event_OpenDocument(photo_);
        QVERIFY(ModeCropping);
        QTest::keyClick(&window(), Qt::Key_Return);
        QVERIFY(!ModeCropping);
        QVERIFY(PictureInMemory);
    }

    QStringList undoFiles() const { return FilesIn(TempoFolder); }

    QString preferences() const
    {
        QFile file(App().PrefFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid() && tmp_.isValid() && pictures_.isValid() && output_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        app_ = BuildProgram(*qApp);
        // After the program's own message boxes are installed: record them instead.
        fixture::StartProgram(tmp_);
        app_->RequestQuit = [this] { ++quits_; };
        photo_ = fixture::WritePicture(pictures_, QStringLiteral("photo.png"), BlueBackdropRedDisc());

        app_->Event_Open();
        QVERIFY(::MW::Existing());
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        // English whatever the machine says, so that the buttons are found by caption.
        RiravBasic::Langage = 0;
        RiravBasic::SetLangage();
        QVERIFY(!App().SomeThingHasChanged);
    }

    void cleanupTestCase() { app_.reset(); }

    void fromThePictureToTheIconFamily()
    {
        ::MW& w = window();
        app_->Event_OpenDocument(photo_);
        QVERIFY(ModeCropping);
        QVERIFY(Find(w, "BBGetCrop")->isVisible());
        // Fitted: 600 x 400 becomes 512 x 341, the square the largest centred one.
        QCOMPARE(CropSize, 341);
        const int left = LTCropX;

        // The square dragged 40 pixels to the left, then validated with Return.
        const int y = LTCropY + CropSize / 2;
        fixture::Hover(w, left + 100, y);
        fixture::Press(w, left + 100, y);
        for (int step = 1; step <= 4; ++step)
            fixture::DragTo(w, left + 100 - 10 * step, y);
        fixture::Release(w, left + 60, y);
        QCOMPARE(LTCropX, left - 40);
        QTest::keyClick(&w, Qt::Key_Return);
        QVERIFY(!ModeCropping);
        QVERIFY(!Find(w, "BBGetCrop")->isVisible());
        QCOMPARE(CurrentPicture->image().size(), QSize(512, 512));
        QCOMPARE(StateIndex, 0);

        // The picker picks the backdrop's blue in the top-left corner.
        Click(Find<platform::BevelButton>(w, "BBPicker"));
        QVERIFY(PickerOn);
        fixture::Hover(w, 10, 10);
        fixture::Press(w, 10, 10);
        fixture::Release(w, 10, 10);
        QVERIFY(!PickerOn);
        QVERIFY(ColorsToMaskInited);
        const QRgb picked = fixture::EngineView().RPickerColor();
        QCOMPARE(qBlue(picked) > 190 && qRed(picked) < 60, true);

        // Two steps up on the slider's keys, the pointer over it: 5 % to 10 % to 20 %.
        QWidget* sliderCanvas = Find<CSliderH>(w, "CSliderH1")->findChild<QWidget*>(QStringLiteral("Cnvs"));
        QVERIFY(sliderCanvas);
        QCOMPARE(Tolerance, 5);
        tools::Enter(sliderCanvas);
        QTest::keyClicks(sliderCanvas, QStringLiteral("++"));
        tools::Leave(sliderCanvas);
        // The slider reports its value when it paints.
        QTRY_COMPARE(Tolerance, 20);

        // The mask: the whole grainy blue transparent, the disc opaque.
        Click(Find<platform::BevelButton>(w, "BBGo"));
        QCOMPARE(tools::MaskPixel(5, 5), 0xFFFFFFu);
        QCOMPARE(tools::MaskPixel(500, 500), 0xFFFFFFu);
        QCOMPARE(tools::MaskPixel(300, 256), 0x000000u);
        QVERIFY(App().SomeThingHasChanged);
        QCOMPARE(StateIndex, 1);
        QCOMPARE(fixture::CanvasPixel(w, 5, 5), fixture::Checkerboard(5, 5));

        // The erase-picture tool with the oval shape, stroked across the disc.
        QCOMPARE(ModeEraser, 1);
        Click(Find<platform::BevelButton>(w, "BBWork"));
        Click(Find<platform::BevelButton>(w, "BBShapeKind"));
        QVERIFY(WorkOn);
        QCOMPARE(ModeShape, 1);
        fixture::Hover(w, 260, 256);
        fixture::Press(w, 260, 256);
        for (int x = 265; x <= 330; x += 5)
            fixture::DragTo(w, x, 256);
        fixture::Release(w, 330, 256);
        QCOMPARE(StateIndex, 2);
        QCOMPARE(tools::MaskPixel(300, 256), 0xFFFFFFu);
        QCOMPARE(tools::MaskPixel(300, 300), 0x000000u);
        QCOMPARE(fixture::CanvasPixel(w, 300, 256), fixture::Checkerboard(300, 256));

        // Undo takes the stroke back, redo brings it again.
        Click(Find<platform::BevelButton>(w, "BBUndo"));
        QCOMPARE(StateIndex, 1);
        QCOMPARE(tools::MaskPixel(300, 256), 0x000000u);
        QVERIFY(Find(w, "BBRedo")->isVisible());
        Click(Find<platform::BevelButton>(w, "BBRedo"));
        QCOMPARE(StateIndex, 2);
        QCOMPARE(tools::MaskPixel(300, 256), 0xFFFFFFu);
        const QImage mask = CurrentMask->image().convertToFormat(QImage::Format_RGB32);

        // The save: a base name typed in the name dialog, the folder chosen in
        // the folder dialog.
        const QString folder = output_.path();
        bool folderAnswered = false;
        const auto name = tools::AnswerNextModal<AskForGenericName>([](AskForGenericName& dialog) {
            QCOMPARE(dialog.EFNameChoice()->text(), QStringLiteral("photo"));
            dialog.EFNameChoice()->setText(QStringLiteral("Ball"));
            dialog.PBOk()->click();
        });
        // The folder dialog comes once the name is given.
        const auto chosenFolder = tools::AnswerNextModal<QFileDialog>([&folderAnswered, folder](QFileDialog& chooser) {
            tools::ChooseInFileDialog(chooser, folder);
            folderAnswered = true;
        });
        fixture::TakeMessages();
        Click(Find<platform::BevelButton>(w, "BBSaveAs"));
        QVERIFY(folderAnswered);
        QVERIFY(!WorkOn);

        const QStringList written = FilesIn(folder);
        QCOMPARE(written.size(), 42);
        for (const char* name : {"Ball_512x512.png", "Ball@2x.png", "Ball.png", "Ball-Small.png",
                                 "Ball_16x16.png", "Icon512.jpg", "Icon512Mask.jpg", "Icon16Mask.jpg"})
            QVERIFY2(written.contains(QLatin1String(name)), name);
        const QList<platform::MessageBoxRequest> shown = fixture::TakeMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("42 icones ont été sauvegarées dans le dossier:\n")
                                         + QFileInfo(folder).absoluteFilePath() + u'.');
        QVERIFY(!App().SomeThingHasChanged);

        // The largest icon carries the mask as its transparency, pixel for pixel.
        const QImage icon(QDir(folder).filePath(QStringLiteral("Ball_512x512.png")));
        QCOMPARE(icon.size(), QSize(512, 512));
        QVERIFY(icon.hasAlphaChannel());
        int wrong = 0;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                wrong += qAlpha(icon.pixel(x, y)) != 255 - qRed(mask.pixel(x, y));
        QCOMPARE(wrong, 0);

        // Quitting asks nothing now; the undo folder is emptied and the picture
        // stays in the recent files of the preferences file.
        QVERIFY(!undoFiles().isEmpty());
        FindMenuItem(u"FileQuit")->trigger();
        QCOMPARE(quits_, 1);
        QVERIFY(App().QuitDone);
        QVERIFY(undoFiles().isEmpty());
        const QString prefs = preferences();
        QVERIFY2(prefs.contains(QStringLiteral("NbrRecents\n1\n") + QFileInfo(photo_).absoluteFilePath() + u'\n'),
                 qPrintable(prefs));
    }

    void quittingWithUnsavedWorkAsksFirst()
    {
        quits_ = 0;
        App().QuitDone = false;
        openAndValidate();
        Click(Find<platform::BevelButton>(window(), "BBInvert"));
        QVERIFY(App().SomeThingHasChanged);
        const QImage mask = CurrentMask->image();
        const QStringList undoBefore = undoFiles();
        QVERIFY(!undoBefore.isEmpty());

        // Cancel: the program, the work and its undo steps stay.
        const auto cancel = ClickWhenModalAppears(RiravBasic::StrCancel);
        FindMenuItem(u"FileQuit")->trigger();
        QCOMPARE(quits_, 0);
        QVERIFY(App().SomeThingHasChanged);
        QVERIFY(window().isVisible());
        QCOMPARE(undoFiles(), undoBefore);
        QCOMPARE(CurrentMask->image(), mask);
        QVERIFY(Find(window(), "BBUndo")->isVisible());

        // Don't Save: the program quits without writing and empties the undo folder.
        const QStringList savedBefore = FilesIn(output_.path());
        const auto dontSave = ClickWhenModalAppears(RiravBasic::StrNoSave);
        FindMenuItem(u"FileQuit")->trigger();
        QCOMPARE(quits_, 1);
        QVERIFY(!App().SomeThingHasChanged);
        QVERIFY(undoFiles().isEmpty());
        QCOMPARE(FilesIn(output_.path()), savedBefore);
    }
};

QTEST_MAIN(RoadTest)
#include "tst_road.moc"
