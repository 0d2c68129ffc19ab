/*
 * Builds a tour, one at a time, from namespace-level state and hands it to a player.
 * SetIndicatorsParameters comes first, because the steps need its window and look. Each step is
 * composed in the scratch step AHelpIndicator and appended to HelpIndicatorList as a copy, while
 * Pf keeps the last control's target for later free-text steps. PrepareForRun then loads the
 * bubble with the first text, makes a player that shares the list and installs the function that
 * Launch calls.
 */
#include "IndicatorModule.h"

#include "TIndicatorsOverLay.h"

#include "localisation/RiravBasic.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"

#include <QCoreApplication>
#include <QStringList>

namespace IndicatorModule {

QPointer<QWidget> Win;
TFont IndicatorsFont;
std::shared_ptr<TIndicatorsParameters> IndicatorsParameters;
std::shared_ptr<THelpIndicatorLIst> HelpIndicatorList;
std::shared_ptr<TListIndicatorThread> ListIndicatorThread;
THelpIndicator AHelpIndicator;
TPt Pi;
TPt Pf;
QString StrBBZazizIrudHelpTag;
QString StrZazizIrudUse;

namespace {

// A QPointer becomes null when the bubble is destroyed, so BubbleHost then returns null and not a
// dangling pointer.
QPointer<TIndicatorsOverLay>& host()
{
    static QPointer<TIndicatorsOverLay> bubble;
    return bubble;
}

constexpr int kTicksPerSecond = 60;

// A replaced player may still be on the call stack of its own timer: it is
// killed at once and deleted from the event loop.
std::shared_ptr<TListIndicatorThread> newThread()
{
    return {new TListIndicatorThread, [](TListIndicatorThread* thread) {
                thread->Kill();
                // Without an application object no event loop would carry out deleteLater, so the
                // player is deleted directly.
                if (QCoreApplication::instance())
                    thread->deleteLater();
                else
                    delete thread;
            }};
}

// The control's left-top corner in the content widget's coordinates.
QPoint positionIn(const QWidget& content, const QWidget& control)
{
    if (&control == &content)
        return {0, 0};
    // mapTo needs an ancestor, and isAncestorOf is true only within one window; a control
    // elsewhere is converted through screen coordinates instead.
    if (content.isAncestorOf(&control))
        return control.mapTo(&content, QPoint(0, 0));
    return content.mapFromGlobal(control.mapToGlobal(QPoint(0, 0)));
}

TPt contentCentre()
{
    const QWidget& content = platform::Deref(Win, "quick-help tour without a window");
    return {platform::Int(content.width() / 2.0), platform::Int(content.height() / 2.0)};
}

} // namespace

void SetIndicatorsParameters(QWidget* content)
{
    Win = content;
    IndicatorsFont.Init();
    IndicatorsFont.Name = QStringLiteral("Arial");
    IndicatorsFont.Size = 18;
    IndicatorsFont.Bold = true;
    IndicatorsFont.Italic = true;
    auto parameters = std::make_shared<TIndicatorsParameters>();
    // Init resets every field first, so the tour's own values have to be set after it.
    parameters->Init(content, IndicatorsFont);
    parameters->TextBackgroundColor = 0xFFFECD;
    parameters->DecoColor = 0x00FF00;
    parameters->TextColorOn = 0xFF0000;
    parameters->TextColorOff = 0x000000;
    parameters->TailleTexte = 200;
    // A negative duration makes TIndicatorsOverLay::Set switch blinking off.
    parameters->BlinkDuration = -1.0;
    parameters->Justify = 1;
    parameters->ArrowColor = 0x0000FF;
    parameters->CornerRadius = 10;
    parameters->WithArrow = true;
    IndicatorsParameters = std::move(parameters);
    Pi = TPt();
    Pf = TPt();
    if (!HelpIndicatorList)
        HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
}

void SetUpZazizIrud(QWidget* control, int seconds)
{
    const QWidget& widget = platform::Deref(control, "quick-help step without a control");
    // isHidden is true only for a control hidden itself; one that is invisible merely because its
    // parent is not shown still gets a step.
    if (widget.isHidden())
        return;
    const QWidget& content = platform::Deref(Win, "quick-help tour without a window");
    Pi = contentCentre();
    const QPoint at = positionIn(content, widget);
    // A control at (40, 20) measuring 100 x 30 gives the target (90, 35).
    Pf = TPt(platform::Int(at.x() + widget.width() / 2.0), platform::Int(at.y() + widget.height() / 2.0));
    SetUpIndicator(Pi, Pf, widget.toolTip(), seconds);
}

void SetUpZazizIrud(const QString& text, int seconds)
{
    Pi = contentCentre();
    SetUpIndicator(Pi, Pf, text, seconds);
}

void SetUpIndicator(const TPt& textPoint, const TPt& target, const QString& text, int seconds)
{
    AHelpIndicator.PositionDuTexte.Set(textPoint);
    AHelpIndicator.PositionDeLaCible.Set(target);
    // Five seconds become 300 ticks.
    AHelpIndicator.Duree = platform::Int(double(seconds) * kTicksPerSecond);
    AHelpIndicator.Texte = text;
    // Each step starts with the tour's arrow setting, even if ShowArrow changed the step before
    // it.
    AHelpIndicator.WithArrow = platform::Deref(IndicatorsParameters, "quick-help tour not begun").WithArrow;
    platform::Deref(HelpIndicatorList, "quick-help tour without a step list").Add(AHelpIndicator);
}

void ShowArrow(bool withArrow)
{
    THelpIndicatorLIst& list = platform::Deref(HelpIndicatorList, "quick-help tour without a step list");
    // last() must not be called on an empty list.
    if (list.Indicator.isEmpty())
        throw platform::NilObjectException("quick-help tour without steps");
    list.Indicator.last().WithArrow = withArrow;
}

void PrepareForRun(TIndicatorsOverLay* overlay)
{
    TIndicatorsOverLay& bubble = platform::Deref(overlay, "quick-help tour without a bubble");
    THelpIndicatorLIst& list = platform::Deref(HelpIndicatorList, "quick-help tour without a step list");
    if (list.Indicator.isEmpty())
        throw platform::NilObjectException("quick-help tour without steps");
    const TIndicatorsParameters& parameters =
        platform::Deref(IndicatorsParameters, "quick-help tour not begun");
    // The bubble copies its colours, font and sizes here, so later changes to IndicatorsParameters
    // do not reach it until the next PrepareForRun.
    bubble.Set(list.Indicator.first().Texte, parameters);
    auto thread = newThread();
    // The list is shared, not copied: when a window puts a new list in HelpIndicatorList, this
    // player keeps the old one alive.
    thread->Liste = HelpIndicatorList;
    thread->IndicatorOverlay = overlay;
    // This releases the previous player; if no one else holds it, the deleter from newThread kills
    // it.
    ListIndicatorThread = std::move(thread);
    // The function captures nothing and looks up ListIndicatorThread when called, so Launch runs
    // the player that is current at that moment.
    THelpIndicatorLIst::SetLauncher(
        [] { platform::Deref(ListIndicatorThread, "no quick-help tour prepared").Run(); });
}

void StopIndicator()
{
    if (!ListIndicatorThread || ListIndicatorThread->State() != TListIndicatorThread::Running)
        return;
    // The player is killed before the bubble is hidden, so that it does not go on to show another
    // step. The host may be gone by now, hence the null test.
    ListIndicatorThread->Kill();
    if (TIndicatorsOverLay* bubble = BubbleHost())
        bubble->Stop();
}

void SetIndicatorsLangage()
{
    // The usage lines become one text separated by line feeds: three lines for language 0, two for
    // language 1.
    const auto set = [](const char* tag, QStringList use) {
        StrBBZazizIrudHelpTag = QString::fromUtf8(tag);
        StrZazizIrudUse = use.join(QChar(u'\n'));
    };
    switch (RiravBasic::Langage) {
    case 0:
        set("Click here to launch ZazizIrud.",
            {QStringLiteral("Click here to launch ZazizIrud"),
             QStringLiteral("If ZazizIrud is already running a first click stop it"),
             QStringLiteral("and the second click will relaunch it")});
        break;
    case 1:
        set("Cliquez ici pour lancer ZazizIrud.",
            {QStringLiteral("Si ZazizIrud est déjà lancé un premier click l'arrêtera"),
             QStringLiteral("et un second click le relancera")});
        break;
    case 2:
        set("Klicken Sie hier, um ZazizIrud starten.",
            {QStringLiteral("Klicken Sie hier, um ZazizIrud Start"),
             QStringLiteral("Wenn ZazizIrud bereits ausgeführt ist eine erste Klick stoppen"),
             QStringLiteral("und einem zweiten Klick wird wieder starten")});
        break;
    default:
        break; // an unknown language leaves the texts as they are
    }
}

void RegisterLanguageRoutine()
{
    RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Indicators, &SetIndicatorsLangage);
}

void SetBubbleHost(TIndicatorsOverLay* bubble)
{
    host() = bubble;
}

TIndicatorsOverLay* BubbleHost()
{
    return host().data();
}

} // namespace IndicatorModule
