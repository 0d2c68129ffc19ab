#pragma once

#include "TListIndicatorThread.h"

#include "zazizirud/core/TFont.h"
#include "zazizirud/core/TPt.h"
#include "zazizirud/core/TourData.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class TIndicatorsOverLay;

// The quick-help tour of the program, one at a time, and how windows build it.
//
// A window builds and plays its tour so:
//   IndicatorModule::StopIndicator();                       // no tour running
//   IndicatorModule::SetIndicatorsParameters(content);      // the window's content widget
//   IndicatorModule::HelpIndicatorList = std::make_shared<THelpIndicatorLIst>();
//   IndicatorModule::SetUpZazizIrud(control, seconds);      // one per step, in order
//   IndicatorModule::ShowArrow(false);                      // right after a step without arrow
//   IndicatorModule::PrepareForRun(IndicatorModule::BubbleHost());
//   IndicatorModule::HelpIndicatorList->Launch();
// Positions are in the content widget's coordinates; the step's text is the
// control's help tag (its tool tip) at the time the step is added.
namespace IndicatorModule {

extern QPointer<QWidget> Win;
extern TFont IndicatorsFont;
extern std::shared_ptr<TIndicatorsParameters> IndicatorsParameters;
extern std::shared_ptr<THelpIndicatorLIst> HelpIndicatorList;
extern std::shared_ptr<TListIndicatorThread> ListIndicatorThread;
extern THelpIndicator AHelpIndicator; // scratch step
extern TPt Pi;                        // scratch text position
extern TPt Pf;                        // scratch target
extern QString StrBBZazizIrudHelpTag; // help tag of the quick-help buttons
extern QString StrZazizIrudUse;       // usage text of the quick-help buttons

// Begins a tour for a window's content widget: the bubble look, new scratch points,
// and a step list when there is none yet (an existing list keeps its steps).
void SetIndicatorsParameters(QWidget* content);
// A step for a control that is not hidden, slider containers included: the bubble
// at the content's centre, the arrow at the control's centre, its help tag as text.
void SetUpZazizIrud(QWidget* control, int seconds);
// A step with a free text, aimed at the last control step's target.
void SetUpZazizIrud(const QString& text, int seconds);
void SetUpIndicator(const TPt& textPoint, const TPt& target, const QString& text, int seconds);
// Switches the arrow of the last step added.
void ShowArrow(bool withArrow);
// Sets the bubble up with the first step and makes the tour's player, not started.
// Raises NilObjectException before anything changes when the list is empty.
void PrepareForRun(TIndicatorsOverLay* overlay);
// Stops a running tour and hides the host's bubble; nothing when none runs.
void StopIndicator();
// Fills the quick-help button's texts for RiravBasic::Langage (0, 1, 2; others: unchanged).
void SetIndicatorsLangage();
// Makes RiravBasic::SetLangage call SetIndicatorsLangage; called once at start-up.
void RegisterLanguageRoutine();

// The main window's bubble control, which every tour plays on. The main window
// registers it when it exists; BubbleHost never creates anything.
void SetBubbleHost(TIndicatorsOverLay* host);
TIndicatorsOverLay* BubbleHost();

} // namespace IndicatorModule
