/*
 * Runs guided tours from the first step added to the last bubble hidden. SetIndicatorsParameters
 * binds the window, SetUpZazizIrud appends steps to HelpIndicatorList, PrepareForRun turns that
 * list into ListIndicatorThread for a bubble host, and a launch then shows the steps one after
 * another. These objects are globals shared by all the calls, so the tests count on a new
 * TourFixture starting with an empty list. Time moves through advance(), counted in ticks of which
 * 60 make a second, and the host's Index records the current step and outlives the tour.
 */
#include "support/TourFixture.h"

#include "localisation/RiravBasic.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/YieldPoint.h"

#include <QTest>

using namespace IndicatorModule;

// Tests that touch the tour create their own TourFixture first, because the module's state is
// global and one test's steps would otherwise show up in the next. Expected positions are in the
// coordinates of the fixture's window.
class TestTour : public QObject {
    Q_OBJECT
private slots:
    void stepsPointFromTheCentreAtTheControl();
    void secondsBecomeTicks_data();
    void secondsBecomeTicks();
    void hiddenControlAddsNoStep();
    void textStepAimsAtTheLastTarget();
    void showArrowTurnsOffTheLastStepOnly();
    void parametersAgainKeepTheList();
    void failuresChangeNothing();
    void tourStartedAtIndexOneGoesRound();
    void killedTourLeavesItsIndexAndShowsNothingMore();
    void nextTourResumesWhereItHasTheStep();
    void killWhileAStepIsLaidOutStopsBeforeItShows();
    void clickOnTheBubbleHidesItAndTheTourGoesOn();
    void stepWithoutArrowThenWithArrow();
    void stopIndicatorWithoutARunningTourDoesNothing();
    void textsFollowTheLanguage();
};

// A step holds two points, worked out when it is added: the text at the centre of the window's
// content, and the target at the centre of the control.
void TestTour::stepsPointFromTheCentreAtTheControl()
{
    TourFixture f;
    auto* frame = new QWidget(f.window.get());
    frame->setGeometry(100, 50, 200, 200);
    auto* control = new QWidget(f.window.get());
    // The centre is 10 + 25 / 2 = 22 across and 7 + 20 / 2 = 17 down; whole-number division drops
    // the half pixel.
    control->setGeometry(10, 7, 25, 20);
    // A step made from a control takes its text from the tooltip. The nested control has none and
    // gets an empty text, but is still added.
    control->setToolTip(QStringLiteral("Open a picture"));
    auto* nested = new QWidget(frame);
    // Same geometry as the other control, but relative to the frame at (100, 50), so its centre in
    // the window is (100 + 22, 50 + 17) = (122, 67).
    nested->setGeometry(10, 7, 25, 20);
    frame->show(); // controls added to a shown window stay hidden until shown
    control->show();
    SetIndicatorsParameters(f.window.get());
    SetUpZazizIrud(control, 1);
    SetUpZazizIrud(nested, 1);
    const auto& steps = HelpIndicatorList->Indicator;
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps[0].PositionDuTexte.x, 310);
    QCOMPARE(steps[0].PositionDuTexte.y, 325);
    QCOMPARE(steps[0].PositionDeLaCible.x, 22);
    QCOMPARE(steps[0].PositionDeLaCible.y, 17);
    QCOMPARE(steps[0].Texte, QStringLiteral("Open a picture"));
    QVERIFY(steps[0].WithArrow);
    // A control inside a frame is placed in the content's coordinates.
    QCOMPARE(steps[1].PositionDeLaCible.x, 122);
    QCOMPARE(steps[1].PositionDeLaCible.y, 67);
    QCOMPARE(steps[1].Texte, QString());
    // An odd width rounds the centre down.
    f.window->setFixedSize(621, 650);
    // Adding the control once more appends a further step, and its text point comes from the
    // window size at this moment: 621 / 2 gives 310.
    SetUpZazizIrud(control, 1);
    QCOMPARE(HelpIndicatorList->Indicator.last().PositionDuTexte.x, 310);
}

void TestTour::secondsBecomeTicks_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::newRow("1 s") << 1 << 60;
    QTest::newRow("3 s") << 3 << 180;
    QTest::newRow("8 s") << 8 << 480;
    // Multiplying this by 60 would overflow an int, so the duration stops at the largest value. A
    // wrapped result could be negative and end the step at once.
    QTest::newRow("beyond the range") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
}

void TestTour::secondsBecomeTicks()
{
    QFETCH(int, seconds);
    QFETCH(int, ticks);
    TourFixture f;
    SetIndicatorsParameters(f.window.get());
    // A step made from a text needs no control, which keeps this test free of geometry.
    SetUpZazizIrud(QStringLiteral("step"), seconds);
    QCOMPARE(HelpIndicatorList->Indicator.last().Duree, ticks);
}

// A control that is not visible gives the arrow nothing to point at, so the call leaves both the
// list and the last target as they were.
void TestTour::hiddenControlAddsNoStep()
{
    TourFixture f;
    auto* shown = new QWidget(f.window.get());
    shown->setGeometry(10, 7, 25, 20);
    shown->show();
    auto* hidden = new QWidget(f.window.get());
    hidden->setGeometry(400, 400, 10, 10);
    hidden->hide();
    SetIndicatorsParameters(f.window.get());
    SetUpZazizIrud(shown, 1);
    SetUpZazizIrud(hidden, 1);
    QCOMPARE(HelpIndicatorList->Indicator.size(), 1);
    // Pf keeps the last target, the centre of the visible control. Had the hidden one counted,
    // this would be 400 + 10 / 2 = 405.
    QCOMPARE(Pf.x, 22);
    QCOMPARE(Pf.y, 17);
}

// A step made from a text has no control of its own and takes over the target of the step before
// it. Before any control has been added that target is (0, 0).
void TestTour::textStepAimsAtTheLastTarget()
{
    TourFixture f;
    auto* control = new QWidget(f.window.get());
    control->setGeometry(10, 7, 25, 20);
    control->show();
    SetIndicatorsParameters(f.window.get());
    SetUpZazizIrud(QStringLiteral("first"), 1);
    SetUpZazizIrud(control, 1);
    // Added after the control, so its arrow points at (22, 17) although the call names no target.
    SetUpZazizIrud(QStringLiteral("after"), 1);
    const auto& steps = HelpIndicatorList->Indicator;
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps[0].PositionDeLaCible.x, 0);
    QCOMPARE(steps[0].PositionDeLaCible.y, 0);
    QCOMPARE(steps[2].PositionDeLaCible.x, 22);
    QCOMPARE(steps[2].PositionDeLaCible.y, 17);
    QCOMPARE(steps[2].PositionDuTexte.x, 310);
}

// ShowArrow changes the step added last, so it has to be called straight after the SetUpZazizIrud
// it is meant for.
void TestTour::showArrowTurnsOffTheLastStepOnly()
{
    TourFixture f;
    SetIndicatorsParameters(f.window.get());
    SetUpZazizIrud(QStringLiteral("a"), 1);
    SetUpZazizIrud(QStringLiteral("b"), 1);
    ShowArrow(false);
    QVERIFY(HelpIndicatorList->Indicator[0].WithArrow);
    QVERIFY(!HelpIndicatorList->Indicator[1].WithArrow);
    // The parameter is the starting value for steps added from now on; steps already in the list
    // keep their own setting.
    IndicatorsParameters->WithArrow = false;
    SetUpZazizIrud(QStringLiteral("c"), 1);
    QVERIFY(!HelpIndicatorList->Indicator[2].WithArrow);
}

// Calling SetIndicatorsParameters a second time must not throw away steps that are already there.
// The checks after it pin the default look of the bubble.
void TestTour::parametersAgainKeepTheList()
{
    TourFixture f;
    SetIndicatorsParameters(f.window.get());
    SetUpZazizIrud(QStringLiteral("a"), 1);
    SetIndicatorsParameters(f.window.get());
    SetUpZazizIrud(QStringLiteral("b"), 1);
    QCOMPARE(HelpIndicatorList->Indicator.size(), 2);
    QCOMPARE(IndicatorsParameters->TextFont.Name, QStringLiteral("Arial"));
    QCOMPARE(IndicatorsParameters->TextFont.Size, 18);
    QCOMPARE(IndicatorsParameters->TextBackgroundColor, QRgb(0xFFFECD));
    QCOMPARE(IndicatorsParameters->Margin, 10);
    QCOMPARE(IndicatorsParameters->Justify, 1);
}

// A call that fails must leave the earlier state in place: the prepared tour is still the same
// object and the host still shows the same text.
void TestTour::failuresChangeNothing()
{
    TourFixture f;
    f.buildTour(QStringLiteral("s"), 2);
    // A second owner of the prepared tour, so the later comparison is made against a living object
    // and a replaced one would be noticed.
    const std::shared_ptr<TListIndicatorThread> prepared = ListIndicatorThread;
    const QString shownText = f.host->text();
    // A fresh, empty list: there is no step to prepare, and none whose arrow could be changed.
    HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, PrepareForRun(f.host));
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, ShowArrow(false));
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, PrepareForRun(nullptr));
    QVERIFY(ListIndicatorThread == prepared);
    QCOMPARE(f.host->text(), shownText);
    // A null pointer picks the form that takes a control, not the one that takes a text.
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, SetUpZazizIrud(nullptr, 1));
    // Launch works on the tour that PrepareForRun leaves in ListIndicatorThread; without one it
    // raises.
    ListIndicatorThread.reset();
    QVERIFY_THROWS_EXCEPTION(platform::NilObjectException, HelpIndicatorList->Launch());
}

// A tour starts at the host's Index and wraps round until each step has been shown once. With
// three steps and Index 1 the order is s1, s2, s0.
void TestTour::tourStartedAtIndexOneGoesRound()
{
    TourFixture f;
    f.buildTour(QStringLiteral("s"), 3);
    f.host->Index = 1;
    f.launch();
    QVERIFY(f.bubbleShown());
    QCOMPARE(f.host->text(), QStringLiteral("s1"));
    QCOMPARE(ListIndicatorThread->State(), TListIndicatorThread::Running);
    // A step of one second lasts exactly 60 ticks: after 59 the bubble is unchanged, and the next
    // tick brings the following step.
    f.advance(59);
    QCOMPARE(f.host->text(), QStringLiteral("s1"));
    f.advance(1);
    QCOMPARE(f.host->text(), QStringLiteral("s2"));
    QCOMPARE(f.host->Index, 2);
    f.advance(60);
    QCOMPARE(f.host->text(), QStringLiteral("s0"));
    QCOMPARE(f.host->Index, 0);
    QVERIFY(f.bubbleShown());
    // The third step has now had its time and every step has been shown. The bubble goes, but the
    // host keeps the last text and Index stays at 0.
    f.advance(60);
    QCOMPARE(f.host->Index, 0);
    QVERIFY(!f.bubbleShown());
    QCOMPARE(ListIndicatorThread->State(), TListIndicatorThread::NotRunning);
    QCOMPARE(f.host->text(), QStringLiteral("s0"));
}

// Stopping hides the bubble at once and leaves Index on the step that was showing, which is where
// a later tour starts if it has such a step.
void TestTour::killedTourLeavesItsIndexAndShowsNothingMore()
{
    TourFixture f;
    f.buildTour(QStringLiteral("s"), 5);
    f.launch();
    f.advance(60);
    f.advance(60);
    QCOMPARE(f.host->text(), QStringLiteral("s2"));
    StopIndicator();
    QCOMPARE(f.host->Index, 2);
    QVERIFY(!f.bubbleShown());
    QCOMPARE(ListIndicatorThread->State(), TListIndicatorThread::NotRunning);
    // Ten steps' worth of ticks: time that goes on after a stop must not bring back the bubble or
    // move the text.
    f.advance(600);
    QCOMPARE(f.host->text(), QStringLiteral("s2"));
    QVERIFY(!f.bubbleShown());
}

// Index belongs to the host and not to the tour, so the next tour takes it over, and a shorter one
// must cope with a number it does not have.
void TestTour::nextTourResumesWhereItHasTheStep()
{
    TourFixture f;
    f.host->Index = 2;
    f.buildTour(QStringLiteral("t"), 5);
    f.launch();
    QCOMPARE(f.host->text(), QStringLiteral("t2"));
    StopIndicator();
    // Index is still 2, but two steps give the indexes 0 and 1, so this tour begins again at 0.
    f.buildTour(QStringLiteral("u"), 2);
    f.launch();
    QCOMPARE(f.host->text(), QStringLiteral("u0"));
    // An index equal to the last index starts with the last step, then step 0.
    StopIndicator();
    f.host->Index = 1;
    f.buildTour(QStringLiteral("v"), 2);
    f.launch();
    QCOMPARE(f.host->text(), QStringLiteral("v1"));
    f.advance(60);
    QCOMPARE(f.host->text(), QStringLiteral("v0"));
}

// Laying out a long text passes a yield point, where other code may run and stop the tour in the
// middle of a step. The step must notice the stop when layout continues, or it would show a bubble
// that nothing takes away.
void TestTour::killWhileAStepIsLaidOutStopsBeforeItShows()
{
    TourFixture f;
    SetIndicatorsParameters(f.window.get());
    HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    SetUpZazizIrud(QStringLiteral("short"), 1);
    // A long text passes the yield point often enough to let the stop in.
    SetUpZazizIrud(QString(3000, u'w'), 1);
    PrepareForRun(f.host);
    f.launch();
    QCOMPARE(f.host->text(), QStringLiteral("short"));
    bool stopped = false;
    platform::SetYieldHandler([&] {
        // Index becomes 1 when the second step begins, so the stop lands during the layout of the
        // long text. The flag makes sure it is sent once, although the handler can be called
        // repeatedly.
        if (!stopped && f.host->Index == 1) {
            stopped = true;
            StopIndicator();
        }
    });
    QTest::qWait(20); // the yield point lets a handler run at most every 16 ms
    // Uses up the first step's 60 ticks; the long step is laid out, and stopped, inside this call.
    f.advance(60);
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    platform::SetYieldHandler({});
    // Shows that the stop really arrived during the layout. Without this check the test could pass
    // on a run where the handler never fired.
    QVERIFY(stopped);
    QCOMPARE(f.host->Index, 1);
    QVERIFY(!f.bubbleShown());
    f.advance(600);
    QVERIFY(!f.bubbleShown());
}

// A click puts away the current bubble but does not end the tour: the step keeps its remaining
// time and the next one shows as usual.
void TestTour::clickOnTheBubbleHidesItAndTheTourGoesOn()
{
    TourFixture f;
    f.buildTour(QStringLiteral("s"), 3);
    f.launch();
    TOverlay* bubble = f.host->overlay();
    QVERIFY(bubble->isVisible());
    // The centre of the text is sure to lie on the bubble, whatever size the text gives it.
    const QPoint inside(f.host->textCentre().x, f.host->textCentre().y);
    QTest::mouseClick(bubble, Qt::LeftButton, {}, inside);
    QVERIFY(!bubble->isVisible());
    QCOMPARE(ListIndicatorThread->State(), TListIndicatorThread::Running);
    // The click does not move on to the next step either; that happens when the 60 ticks are over.
    QCOMPARE(f.host->Index, 0);
    f.advance(60);
    QVERIFY(f.bubbleShown());
    QCOMPARE(f.host->text(), QStringLiteral("s1"));
}

// The host sets its arrow anew for each step, so a step without one must not switch it off for the
// step that follows.
void TestTour::stepWithoutArrowThenWithArrow()
{
    TourFixture f;
    SetIndicatorsParameters(f.window.get());
    HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
    SetUpZazizIrud(QStringLiteral("no arrow"), 1);
    ShowArrow(false);
    SetUpZazizIrud(QStringLiteral("arrow"), 1);
    PrepareForRun(f.host);
    f.launch();
    QVERIFY(!f.host->arrow());
    f.advance(60);
    QVERIFY(f.host->arrow());
}

// StopIndicator acts on a tour that is running. In any other state it must neither fail nor touch
// a bubble that was shown by other means.
void TestTour::stopIndicatorWithoutARunningTourDoesNothing()
{
    TourFixture f;
    StopIndicator(); // no tour at all
    f.buildTour(QStringLiteral("s"), 1);
    // Shows the bubble directly, with its text point and target, while the prepared tour is not
    // running. The stop below must leave it visible.
    f.host->Go(TPt(310, 325), TPt(22, 17));
    StopIndicator(); // prepared, never launched
    QVERIFY(f.bubbleShown());
    f.host->Stop();
    f.launch();
    // With one step the index has nowhere to go: it wraps from 0 to 0, and the tour must end there
    // and not show the same step again.
    f.advance(60); // a one-step tour shows its step once and ends
    QCOMPARE(f.host->Index, 0);
    QCOMPARE(ListIndicatorThread->State(), TListIndicatorThread::NotRunning);
    StopIndicator();
    // Without a host, stopping still ends the tour.
    f.buildTour(QStringLiteral("s"), 2);
    f.launch();
    // The host is taken away while the tour runs, so there is no bubble to hide, yet the state
    // must still change to NotRunning.
    SetBubbleHost(nullptr);
    StopIndicator();
    QCOMPARE(ListIndicatorThread->State(), TListIndicatorThread::NotRunning);
}

// Switches the language by number and compares the two texts word for word, including the line
// breaks inside them, so any change to the wording must be made here too.
void TestTour::textsFollowTheLanguage()
{
    RegisterLanguageRoutine();
    RiravBasic::Langage = 0;
    // This goes through the general language switch, which reaches the tour's texts because the
    // routine was registered just before. The later cases call SetIndicatorsLangage directly.
    RiravBasic::SetLangage();
    QCOMPARE(StrBBZazizIrudHelpTag, QStringLiteral("Click here to launch ZazizIrud."));
    QCOMPARE(StrZazizIrudUse, QStringLiteral("Click here to launch ZazizIrud\n"
                                             "If ZazizIrud is already running a first click stop it\n"
                                             "and the second click will relaunch it"));
    RiravBasic::Langage = 1;
    SetIndicatorsLangage();
    QCOMPARE(StrBBZazizIrudHelpTag, QStringLiteral("Cliquez ici pour lancer ZazizIrud."));
    QCOMPARE(StrZazizIrudUse, QStringLiteral("Si ZazizIrud est déjà lancé un premier click l'arrêtera\n"
                                             "et un second click le relancera"));
    // With the value 3 the help tag is still the French one.
    RiravBasic::Langage = 3;
    SetIndicatorsLangage();
    QCOMPARE(StrBBZazizIrudHelpTag, QStringLiteral("Cliquez ici pour lancer ZazizIrud."));
    RiravBasic::Langage = 2;
    SetIndicatorsLangage();
    QCOMPARE(StrBBZazizIrudHelpTag, QStringLiteral("Klicken Sie hier, um ZazizIrud starten."));
    QCOMPARE(StrZazizIrudUse, QStringLiteral("Klicken Sie hier, um ZazizIrud Start\n"
                                             "Wenn ZazizIrud bereits ausgeführt ist eine erste Klick stoppen\n"
                                             "und einem zweiten Klick wird wieder starten"));
    // The language is a static value shared by the whole program, so it is put back to 0 for
    // whatever runs afterwards.
    RiravBasic::Langage = 0;
}

// Builds the application object first; the windows and controls in these tests cannot be created
// without it.
QTEST_MAIN(TestTour)
#include "tst_tour.moc"
