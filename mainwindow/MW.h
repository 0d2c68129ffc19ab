#pragma once

#include "app/shell/MainWindowPort.h"
#include "appstate/MainWindowDesign.h"
#include "engine/DocumentServices.h"
#include "engine/MainWindowServices.h"
#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"
#include "platform/widgets/ProgressBarAdaptor.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class QUrl;
class CSliderH;

namespace platform {
class BevelButton;
class Canvas;
class RectangleSwatch;
class UpDownArrows;
} // namespace platform

// The editing window: the square canvas with the picture, the crop frame and
// the tool feedback, the tool bar, the colour swatches, the tolerance slider
// and the command buttons. One instance for the whole run.
//
// The window lays its controls on a fixed-size content widget under the menu
// bar, at the coordinates they are designed with. Its controls, its state and
// its handlers are its own (MWControls.h holds the controls); others reach it
// only through what they need of it: the engine through MainWindowServices
// (registered with OpenSaveSharePict::StartUp when it opens), the open and
// save commands through DocumentServices (OpenSaveSharePict::
// SetDocumentServices) and the application through MainWindowPort (Create).
class MW : public QMainWindow,
           private MainWindowServices,
           private DocumentServices,
           private MainWindowPort {
    Q_OBJECT
public:
    // The window, built (and opened, hidden) on the first call.
    static MW& Instance();
    // Builds the window with the application's menu bar, which it then owns;
    // what the application needs of its main window.
    static MainWindowPort& Create(QMenuBar* bar);
    // The window when it exists, else null; never builds it (shutdown paths).
    static MW* Existing();

    // The height available to the content under the menu bar; tests replace it.
    // An empty function gives the screen back.
    static void SetAvailableHeightSource(std::function<int()> source);

    ~MW() override;

    // The application's last start-up step: the quick-help hint built and started.
    void LaunchIntroTour();
    // Paints a 32 x 32 swatch canvas: the checkerboard or c, framed in black;
    // c is left as the drawing colour of the canvas's own context.
    void SetRectColor(bool transparent, QRgb c, platform::Canvas& cnv);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The content widget and the control pointers (MWControls.h).
    struct Controls;

    // The window's background colour.
    static constexpr QRgb BackColor = 0x3F3F3F;
    static constexpr int DesignWidth = MainWindowDesign::Width, DesignHeight = MainWindowDesign::Height;

    explicit MW(QMenuBar* bar);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void RegisterLanguageRoutine();
    void ApplyLanguage();

    // --- The window's state -------------------------------------------------
    // (BgkTransparentOn, BgkColor, MWHeightMax, XDown and YDown it shares with
    // the engine, through MainWindowServices.)
    bool Inside = false;            // the pointer is over the canvas
    bool DragIsOn = false;          // an oval or rectangle stroke is under way
    bool ShiftOn = false;           // fast step of the tool-size arrows
    int MousePosX = 0, MousePosY = 0;
    QRgb MouseColor = 0x000000;     // the displayed canvas under the pointer
    bool MousePickerIsFree = false; // the picker overlay may be drawn
    bool MouseWorkIsFree = false;   // the tool overlay may be drawn
    QRgb DragColor = 0x000000;      // the tools' echo on the canvas

    // --- MainWindowServices ------------------------------------------------
    int CanvasWidth() const override;
    int CanvasHeight() const override;
    platform::Graphics BackG() override;
    platform::Graphics CnvG() override;
    void CanvasSurfaceChanged() override;
    void WipeCanvasSurface() override;
    void CLS() override;
    // The progress bar, also the engine's progress display.
    platform::ProgressBarAdaptor& PBMask() override;
    QRgb RPickerColor() const override;
    void SetRPickerColor(QRgb c) override;
    void SetRPickerMinColor(QRgb c) override;
    void SetRPickerMaxColor(QRgb c) override;
    void SetBGKColor() override;
    void PickerOffSteps() override;
    void SetBBWork() override;
    void SetToolMode() override;
    void SetBBShape() override;
    void SetLabelColorText(const QString& text) override;
    void SetLabelToleranceText(const QString& text) override;
    void SetLabelSizeXText(const QString& text) override;
    void SetLabelSizeYText(const QString& text) override;
    void ApplyControls(const OpenSaveSharePict::ControlStates& states) override;

    // --- DocumentServices ----------------------------------------------------
    QString ChoosePictureFile() override;
    QString SelectFolder() override;
    void AskForGenericName(GenericNameQuestion& question) override;
    void DlgAskOverWrite(OverWriteQuestion& question) override;
    void AddRecent(const QString& absolutePath) override;
    void SetMirrorSubstitutionColorDefined(bool defined) override;
    void SetToleranceSliderValue(int v) override;
    void Beep() override;

    // --- MainWindowPort (SetTitle also serves the engine) -----------------------
    void Show() override;
    QRect ContentGeometry() const override;
    void MoveContentTo(int left, int top) override;
    void SetTitle(const QString& title) override;
    int CanvasSize() const override;
    void SetMenuBar(QMenuBar* bar) override;
    void SetFocus() override;
    void WhenDrawn(std::function<void()> then) override;

    // --- Own methods -------------------------------------------------------
    // The commit of an edit, plain and with the picture first copied for the
    // mirror dialog.
    void CommitEdit();
    void CommitEditWithPictureCopy();
    // The unchanged result shown again over a new background.
    void RedisplayCanvas();
    // The colour of the tools' echo on the canvas, for the tool kind and the
    // background.
    void SetDragColor();
    // Clears g with the background: the checkerboard, or BgkColor over the
    // canvas's size.
    void CLS(platform::Graphics& g);
    // The pointer overlays over the canvas.
    void AffichePicker();
    void AfficheWork();
    // Asks for the substitution colour: the system colour dialog or a pick.
    void PickUpAColor();
    // The fill colour of RectSubStitutionColor.
    QRgb SubstitutionColor() const;

    // True while an engine routine runs from a handler of this window: its
    // yield points let timers fire, which must not start engine work again.
    bool EngineBusy() const { return engineBusy_ > 0; }

    // --- The window events -------------------------------------------------
    void Event_Open();
    void Event_MouseMove(int x, int y);
    bool Event_CancelClose(bool appQuitting);
    // The first of the dropped items; the others are not looked at.
    void Event_DropObject(const QList<QUrl>& items);
    bool Event_KeyDown(const QString& key);

    // --- Handlers, each bound to one control event --------------------------
    void CCnvs_MouseMove(platform::Canvas& c, int x, int y);
    void CCnvs_MouseEnter(platform::Canvas& c);
    void CCnvs_MouseExit(platform::Canvas& c);
    bool CCnvs_MouseDown(platform::Canvas& c, int x, int y);
    void CCnvs_MouseDrag(platform::Canvas& c, int x, int y);
    void CCnvs_MouseUp(platform::Canvas& c, int x, int y);
    void CCnvs_ConstructContextualMenu(platform::Canvas& c, QMenu& base, int x, int y);
    void CCnvs_ContextualMenuAction(platform::Canvas& c, QAction& item);
    void BBOpen_Action(platform::BevelButton& b);
    void BBPicker_Action(platform::BevelButton& b);
    void RPicker_MouseMove(platform::RectangleSwatch& r, int x, int y);
    void RPicker_MouseExit(platform::RectangleSwatch& r);
    bool CBgk_MouseDown(platform::Canvas& c, int x, int y);
    void BBShapeKind_Action(platform::BevelButton& b);
    void BBToolMode_ConstructContextualMenu(platform::Canvas& c, QMenu& base, int x, int y);
    void BBToolMode_ContextualMenuAction(platform::Canvas& c, QAction& item);
    bool BBToolMode_MouseDown(platform::Canvas& c, int x, int y);
    void BBGo_Action(platform::BevelButton& b);
    void CSliderH1_ValueChanged(CSliderH& s, double value);
    void RPickerMax_MouseMove(platform::RectangleSwatch& r, int x, int y);
    void RPickerMax_MouseExit(platform::RectangleSwatch& r);
    void RPickerMin_MouseMove(platform::RectangleSwatch& r, int x, int y);
    void RPickerMin_MouseExit(platform::RectangleSwatch& r);
    void BBWork_Action(platform::BevelButton& b);
    void UDX_Down(platform::UpDownArrows& a);
    void UDX_Up(platform::UpDownArrows& a);
    void UDY_Up(platform::UpDownArrows& a);
    void UDY_Down(platform::UpDownArrows& a);
    void BBUndo_Action(platform::BevelButton& b);
    void BBRedo_Action(platform::BevelButton& b);
    void BBGetCrop_Action(platform::BevelButton& b);
    void BBBlur_Action(platform::BevelButton& b);
    void BBSharper_Action(platform::BevelButton& b);
    void BBInvert_Action(platform::BevelButton& b);
    void BBSaveAs_Action(platform::BevelButton& b);
    void BBUpdate_Action(platform::BevelButton& b);
    void BBPrefs_Action(platform::BevelButton& b);
    void BBHelp_Action(platform::BevelButton& b);
    void TimerPicker_Action(QTimer& t);
    void BBRecents_Action(platform::BevelButton& b);
    void BBVignette_Action(platform::BevelButton& b);
    void BBMirror_Action(platform::BevelButton& b);
    bool RectColorToChange_MouseDown(platform::RectangleSwatch& r, int x, int y);
    bool RectSubStitutionColor_MouseDown(platform::RectangleSwatch& r, int x, int y);
    void BBIndic_Action(platform::BevelButton& b);
    void BBAbout_Action(platform::BevelButton& b);
    void BBEraseMask_Action(platform::BevelButton& b);
    void BBZazizIrud_Action(platform::BevelButton& b);

    // --- Quick-help tours ------------------------------------------------------
    // The start-up hint at the quick-help button, built and prepared, not started.
    void CreateHelpIndicatorList_0();
    // The tour of the controls shown at this moment, built and prepared.
    void CreateHelpIndicatorList_1();

    // Event_Open's steps that depend on the canvas's size.
    void PlaceLeftColumn();
    // The effect dialogs read the window's place, canvas and quick-help tag
    // through this view (MWEffects.cpp).
    void RegisterEffectsView();
    // The picker and the drawing tool switched off before a dialog takes over.
    void SwitchToolsOff();
    void PlaceBottomRow();
    // The first screen's available area under the menu bar.
    QRect AvailableArea() const;
    int AvailableHeight() const;

    // The crop phase's side of the canvas handlers.
    int CropHit(int x, int y) const;
    void CropHover(int x, int y);
    bool CropPress(int x, int y);
    void CropDrag(int x, int y);
    void CropRelease();

    // The canvas outside the crop phase: the read-outs, the pointer crossing
    // its edge, the pick and the drawing tools.
    void ShowReadOuts(int x, int y);
    void PointerEntered();
    void PointerLeft();
    bool ToolPress(platform::Canvas& canvas, int x, int y);
    void ToolDrag(int x, int y);
    void ToolRelease();
    void PickColorAt(int x, int y);
    // The canvas's backdrop at (x, y), as displayed; black outside it.
    QRgb BackdropPixel(int x, int y) const;
    // Both overlays, each behind its guard flag.
    void DrawOverlays();
    void PickerOnSteps();
    void ShowIndicIcon();
    // The colour-to-change and substitution swatches' shared question.
    void AskSwatchColor(platform::RectangleSwatch& swatch, const QString& prompt, bool& defined,
                        bool& waitingForThis, bool& waitingForOther);
    void StepToolSize(int& size, bool up, int canvasSide);

    // The first and second halves of the commit, for the mask button.
    void CommitShow();
    void CommitStore();

    // Runs an engine routine with the busy flag up.
    void RunEngine(const std::function<void()>& routine);

    // The picture of a button icon the engine names.
    static platform::PictureRef IconPicture(int icon);

    const std::unique_ptr<Controls> controls_;
    int engineBusy_ = 0;
};
