// The window's quick-help tours: the start-up hint, the tour of the controls
// shown at the moment it is built, and the quick-help button that starts and
// ends them, played on a clock that moves only when the test says so.
#include "support/MWFixture.h"

#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Ticks.h"
#include "platform/widgets/BevelButton.h"
#include "zazizirud/tour/IndicatorModule.h"
#include "zazizirud/tour/TIndicatorsOverLay.h"
#include "zazizirud/tour/TOverlay.h"

#include <QTest>
#include <cstdint>

using fixture::Find;
using namespace IndicatorModule;

namespace {

// Time stands still here until Advance moves gTicks; the tick source set in initTestCase hands
// that value out and counts its reads in gClockReads. The player runs from the event loop, so the
// helpers that launch, press or advance then wait for a number of reads, not for a span of real
// time. The tests judge the result by shared state: HelpIndicatorList holds the steps,
// ListIndicatorThread the player, and the bubble's Index the step reached. That state outlives a
// test, so Window() resets it first.
std::int64_t gTicks = 1000;
int gClockReads = 0;

bool TourRunning()
{
    // Window() empties ListIndicatorThread, so before a tour has started there is no object whose
    // state could be asked.
    return ListIndicatorThread && ListIndicatorThread->State() == TListIndicatorThread::Running;
}

// Lets the tour player run its passes: until it has read the clock `reads`
// times (a step ended, the next one shown and its wait begun), or the tour
// has ended.
void LetThePlayerRun(int reads)
{
    // The target counts from the reads made so far, as gClockReads is not reset between tests. The
    // end of the tour is the second way out: a stopped player may read the clock no more, and the
    // wait would run to its time limit. A time-out leaves this helper only; the calling test goes
    // on to its own checks.
    const int until = gClockReads + reads;
    QTRY_VERIFY(gClockReads >= until || !TourRunning());
}

// Moves the clock on and lets the tour player run its passes.
void Advance(int ticks)
{
    // The clock moves before the wait, so the passes that follow see the new time.
    gTicks += ticks;
    LetThePlayerRun(3);
}

bool BubbleShown(::MW& w)
{
    // A missing overlay and a hidden one both count as no bubble.
    const TOverlay* overlay = Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->overlay();
    return overlay && overlay->isVisible();
}

QPoint AsPoint(const TPt& p)
{
    return {p.x, p.y};
}

QPoint CentreOf(::MW& w, const QWidget* control)
{
    // The steps hold their targets in the coordinates of MWContent, so the control's corner is
    // mapped there. The halves are whole-number divisions, and TourTargets compares for equality,
    // so a centre one pixel off finds no control.
    const QPoint at = control->mapTo(Find(w, "MWContent"), QPoint(0, 0));
    return {at.x() + control->width() / 2, at.y() + control->height() / 2};
}

// The controls aimed at by the steps of the tour, by name; "?" for a step
// aimed at no control.
QStringList TourTargets(::MW& w)
{
    QStringList names;
    // HelpIndicatorList must exist by now: launch the hint or press the quick-help button first.
    for (const THelpIndicator& step : HelpIndicatorList->Indicator) {
        QString name = QStringLiteral("?");
        // Hidden controls are passed over, as they may share a place with a shown one. The search
        // does not stop at a match: if two shown controls had the same centre, the later child
        // would give the name.
        for (QObject* child : Find(w, "MWContent")->children())
            if (auto* control = qobject_cast<QWidget*>(child);
                control && !control->isHidden() && CentreOf(w, control) == AsPoint(step.PositionDeLaCible))
                name = control->objectName();
        names << name;
    }
    return names;
}

// The application's last start-up step; the tour then plays from the event loop.
void LaunchIntro(::MW& w)
{
    w.LaunchIntroTour();
    LetThePlayerRun(2);
}

void ClickQuickHelp(::MW& w)
{
    // The same press starts a tour or ends a running one. When it ends one, the wait below is over
    // without further reads.
    QTest::mouseClick(Find(w, "BBZazizIrud"), Qt::LeftButton);
    LetThePlayerRun(2);
}

// The order in which the tour visits the controls it may visit.
const QStringList kTourOrder = {
    "BBSaveAs", "BBGetCrop", "BBOpen", "BBAbout", "BBRecents", "BBHelp", "BBPrefs", "BBUpdate",
    "BBPicker", "BBWork", "CBgk", "BBToolMode", "BBShapeKind", "LabelSizeX", "LabelSizeY",
    "BBHasChanged", "BBUndo", "BBRedo", "BBInvert", "BBBlur", "BBSharper", "BBEraseMask",
    "BBVignette", "BBMirror", "RectColorToChange", "BBIndic", "RectSubStitutionColor", "OvalIntant",
    "OvalPerm", "BBGo", "CSliderH1", "RPickerMax", "RPicker", "RPickerMin"};

} // namespace

// Every test gets its window from Window(), plays a tour with the helpers above, and checks the
// steps, the bubble and whether the player still runs. The window and the tour's state are shared
// by the whole run, so a test that skipped Window() would start from whatever the one before it
// left.
class TestTours : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString picture_;

    ::MW& Window()
    {
        // The player is stopped while the window it plays on still stands, and before its object
        // is dropped below.
        StopIndicator();
        ::MW& w = fixture::OpenWindow();
        // As at start-up, the texts are applied once the window is open.
        SetLanguage(0);
        // A tour starts at the step Index names, so it goes back to 0 along with the list and the
        // player. aPressDuringTheHintEndsItAndTheNextStartsTheTour, for one, finishes with Index
        // 1; left so, the next tour would open at its second step.
        HelpIndicatorList.reset();
        ListIndicatorThread.reset();
        Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index = 0;
        return w;
    }

    void SetLanguage(int language)
    {
        // The number is set first, then SetLangage() applies the texts for it: 0 is English, 1
        // French, 2 German.
        RiravBasic::Langage = language;
        RiravBasic::SetLangage();
    }

private slots:
    void initTestCase()
    {
        // As the program starts: the quick help fills its texts with the others.
        IndicatorModule::RegisterLanguageRoutine();
        fixture::StartProgram(dir_);
        // The count of reads is what LetThePlayerRun waits on, and the value moves only in
        // Advance.
        platform::SetTickSource([] {
            ++gClockReads;
            return gTicks;
        });
        picture_ = fixture::WritePicture(dir_, QStringLiteral("halves.png"),
                                         fixture::Halves(600, 400, 0x2060A0, 0xC04020));
    }
    void cleanupTestCase()
    {
        // The tour ends before its window closes, and the test's clock is taken out last, when no
        // player is left to read it.
        StopIndicator();
        fixture::CloseWindow();
        ListIndicatorThread.reset();
        platform::SetTickSource({});
    }
    // Runs after each test and each data row, passed or failed, so a French or German row does not
    // colour what follows.
    void cleanup() { SetLanguage(0); }

    void theHintPointsAtTheQuickHelpButton_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("tag");
        QTest::newRow("English") << 0 << QStringLiteral("Click here to launch ZazizIrud.");
        QTest::newRow("French") << 1 << QStringLiteral("Cliquez ici pour lancer ZazizIrud.");
        QTest::newRow("German") << 2 << QStringLiteral("Klicken Sie hier, um ZazizIrud starten.");
    }
    void theHintPointsAtTheQuickHelpButton()
    {
        QFETCH(int, language);
        QFETCH(QString, tag);
        ::MW& w = Window();
        // Window() has just put English back, so the row's language comes after it and before the
        // hint is built.
        SetLanguage(language);
        LaunchIntro(w);
        QCOMPARE(Find(w, "BBZazizIrud")->toolTip(), tag);
        const QList<THelpIndicator>& steps = HelpIndicatorList->Indicator;
        QCOMPARE(steps.size(), 3);
        const QPoint button = CentreOf(w, Find<platform::BevelButton>(w, "BBZazizIrud"));
        // The button's corner is at (20, 542), and half its size adds 10 each way.
        QCOMPARE(button, QPoint(30, 552));
        const QStringList texts = {tag, StrZazizIrudUse, tag};
        // At 60 ticks a second these are 1, 8 and 3 seconds. The long step is the explanation, the
        // one shown without an arrow.
        const QList<int> ticks = {60, 480, 180};
        const QList<bool> arrows = {true, false, true};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(steps[k].Texte, texts[k]);
            QCOMPARE(steps[k].Duree, ticks[k]);
            QCOMPARE(steps[k].WithArrow, arrows[k]);
            QCOMPARE(AsPoint(steps[k].PositionDeLaCible), button);
            // The text stands at the middle of the 620 by 650 content: 620 / 2 = 310 and 650 / 2 =
            // 325.
            QCOMPARE(AsPoint(steps[k].PositionDuTexte), QPoint(310, 325));
        }
        QVERIFY(TourRunning());
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->text(), tag);
        QVERIFY(BubbleShown(w));
    }

    void theHintExplainsTheButtonInEnglish()
    {
        ::MW& w = Window();
        LaunchIntro(w);
        QCOMPARE(HelpIndicatorList->Indicator.at(1).Texte,
                 QStringLiteral("Click here to launch ZazizIrud\n"
                                "If ZazizIrud is already running a first click stop it\n"
                                "and the second click will relaunch it"));
    }

    void theHintPlaysTwelveSecondsAndEnds()
    {
        ::MW& w = Window();
        LaunchIntro(w);
        TIndicatorsOverLay& bubble = *Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A");
        QVERIFY(bubble.arrow());
        // One tick short of the first step's 60, the bubble must not have moved; the next tick
        // completes it. In all 59 + 1 + 480 + 180 = 720 ticks, which is 12 seconds.
        Advance(59);
        QCOMPARE(bubble.Index, 0);
        Advance(1);
        QCOMPARE(bubble.Index, 1);
        QCOMPARE(bubble.text(), StrZazizIrudUse);
        QVERIFY(!bubble.arrow());
        Advance(480);
        QCOMPARE(bubble.Index, 2);
        QVERIFY(bubble.arrow());
        QVERIFY(TourRunning());
        Advance(180);
        QVERIFY(!TourRunning());
        QVERIFY(!BubbleShown(w));
        // A tour that plays to its end puts Index back to 0, unlike one ended by a press, which
        // keeps its place.
        QCOMPARE(bubble.Index, 0);
    }

    void aPressDuringTheHintEndsItAndTheNextStartsTheTour()
    {
        ::MW& w = Window();
        LaunchIntro(w);
        Advance(60);  // the second step
        ClickQuickHelp(w);
        QVERIFY(!TourRunning());
        QVERIFY(!BubbleShown(w));
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index, 1);
        // Longer than the 480 ticks of the step that was cut short: a player still alive would
        // have moved on by now.
        Advance(600);
        QVERIFY(!TourRunning());
        // The next press builds the full tour and resumes at its second step.
        ClickQuickHelp(w);
        QVERIFY(TourRunning());
        // value(0) gives an empty name for an empty list, so the comparison fails cleanly instead
        // of reading past the end.
        QCOMPARE(TourTargets(w).value(0), QStringLiteral("BBOpen"));
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index, 1);
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->text(), Find(w, "BBAbout")->toolTip());
        QVERIFY(BubbleShown(w));
    }

    void withoutAPictureTheTourHasSixSteps()
    {
        ::MW& w = Window();
        ClickQuickHelp(w);
        QCOMPARE(TourTargets(w), QStringList({"BBOpen", "BBAbout", "BBRecents", "BBHelp", "BBPrefs", "BBUpdate"}));
        for (const THelpIndicator& step : HelpIndicatorList->Indicator) {
            QCOMPARE(step.Duree, 180);
            QVERIFY(step.WithArrow);
            QVERIFY(!step.Texte.isEmpty());
        }
        QCOMPARE(HelpIndicatorList->Indicator.at(0).Texte, QStringLiteral("Open a picture"));
        QCOMPARE(HelpIndicatorList->Indicator.at(5).Texte, Find(w, "BBUpdate")->toolTip());
        // 18 seconds in all.
        for (int k = 0; k < 5; ++k)
            Advance(180);
        QVERIFY(TourRunning());
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index, 5);
        Advance(180);
        QVERIFY(!TourRunning());
        QVERIFY(!BubbleShown(w));
    }

    void theTourSpeaksTheCurrentLanguage()
    {
        ::MW& w = Window();
        // Set after Window(), which applies English, and before the press that builds the steps
        // with their texts.
        SetLanguage(1);
        ClickQuickHelp(w);
        QCOMPARE(HelpIndicatorList->Indicator.at(0).Texte, QStringLiteral("Ouvrir une image"));
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->text(), QStringLiteral("Ouvrir une image"));
    }

    void duringTheCropTheCropButtonComesFirst()
    {
        ::MW& w = Window();
        fixture::OpenForCrop(w, picture_);
        fixture::TakeMessages();
        ClickQuickHelp(w);
        QCOMPARE(TourTargets(w), QStringList({"BBGetCrop", "BBOpen", "BBAbout", "BBRecents", "BBHelp",
                                              "BBPrefs", "BBUpdate"}));
    }

    void withAPictureTheShownControlsButTheLowerLeftColumn()
    {
        ::MW& w = Window();
        fixture::OpenForCrop(w, picture_);
        // Return accepts the crop, which brings the window from the crop phase to editing.
        QTest::keyClick(&w, Qt::Key_Return);
        fixture::TakeMessages();
        // Both are on screen, so BBAbout's absence from the tour comes from the choice of steps
        // and not from its being hidden.
        QVERIFY(!Find(w, "BBSaveAs")->isHidden());
        QVERIFY(!Find(w, "BBAbout")->isHidden());
        ClickQuickHelp(w);
        QStringList expected;
        const QStringList lowerLeft = {"BBAbout", "BBRecents", "BBHelp", "BBPrefs", "BBUpdate"};
        for (const QString& name : kTourOrder)
            if (!lowerLeft.contains(name) && !Find(w, name)->isHidden())
                expected << name;
        // The expected list follows what the window shows at this moment, so it could shrink along
        // with a fault in the window. The named controls checked below pin it down.
        QCOMPARE(TourTargets(w), expected);
        // Fresh from the crop: nothing to undo or redo, no colour picked yet.
        for (const char* absent : {"BBUndo", "BBRedo", "RPicker", "RPickerMin", "RPickerMax", "BBAbout"})
            QVERIFY2(!expected.contains(QLatin1String(absent)), absent);
        QVERIFY(expected.contains(QStringLiteral("CSliderH1")));
        QVERIFY(expected.contains(QStringLiteral("OvalPerm")));
        QCOMPARE(expected.first(), QStringLiteral("BBSaveAs"));
    }

    void aPressDuringTheTourEndsItAndTheNextResumes()
    {
        ::MW& w = Window();
        ClickQuickHelp(w);
        // Two steps of 180 ticks bring Index from 0 to 2, which is BBRecents in the order BBOpen,
        // BBAbout, BBRecents, BBHelp, BBPrefs, BBUpdate.
        Advance(180);
        Advance(180);
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index, 2);
        ClickQuickHelp(w);
        QVERIFY(!TourRunning());
        QVERIFY(!BubbleShown(w));
        ClickQuickHelp(w);
        QVERIFY(TourRunning());
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index, 2);
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->text(), Find(w, "BBRecents")->toolTip());
        // It goes round once: the steps before it come last.
        for (int k = 0; k < 5; ++k)
            Advance(180);
        // Resumed at 2, five steps lead through 3, 4, 5 and 0 to 1. That is the sixth and last
        // step of the round, so one more Advance ends it.
        QCOMPARE(Find<TIndicatorsOverLay>(w, "IndicatorsOverLay_A")->Index, 1);
        Advance(180);
        QVERIFY(!TourRunning());
    }

    void otherButtonsStopTheTour()
    {
        ::MW& w = Window();
        ClickQuickHelp(w);
        QVERIFY(TourRunning());
        // The result is checked without LetThePlayerRun: the click itself must end the tour and
        // hide the bubble.
        QTest::mouseClick(Find(w, "BBHelp"), Qt::LeftButton);
        QVERIFY(!TourRunning());
        QVERIFY(!BubbleShown(w));
    }
};

QTEST_MAIN(TestTours)
#include "tst_tours.moc"
