#pragma once

#include "app/shell/MainWindowPort.h"
#include "engine/DocumentServices.h"
#include "engine/MainWindowServices.h"
#include "platform/core/Graphics.h"
#include "platform/core/Picture.h"
#include "platform/widgets/ProgressBarAdaptor.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QUrl;
class CSliderH;
class TIndicatorsOverLay;

namespace platform {
class BevelButton;
class Canvas;
class OvalSwatch;
class RectangleSwatch;
class UpDownArrows;
} // namespace platform

// The editing window: the square canvas with the picture, the crop frame and
// the tool feedback, the tool bar, the colour swatches, the tolerance slider
// and the command buttons. One instance for the whole run.
//
// The window lays its controls on a fixed-size content widget under the menu
// bar, at the coordinates they are designed with. It is the engine's window
// (MainWindowServices, registered with OpenSaveSharePict::StartUp when it
// opens), the one of its open and save commands (DocumentServices) and the
// application's main window (MainWindowPort).
class MW : public QMainWindow,
           public MainWindowServices,
           public DocumentServices,
           public MainWindowPort {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 620;
    static constexpr int DesignHeight = 650;
    static constexpr QRgb BackColor = 0x3F3F3F;

    // The window, built (and opened, hidden) on the first call.
    static MW& Instance();
    // Builds the window with the application's menu bar, which it then owns.
    static MW& Create(QMenuBar* bar);
    // The window when it exists, else null; never builds it (shutdown paths).
    static MW* Existing();

    // The height available to the content under the menu bar; tests replace it.
    // An empty function gives the screen back.
    static void SetAvailableHeightSource(std::function<int()> source);

    ~MW() override;

    // --- The controls, named as they are -----------------------------------
    platform::Canvas* CCnvs() const { return CCnvs_; }
    platform::BevelButton* BBOpen() const { return BBOpen_; }
    platform::BevelButton* BBPicker() const { return BBPicker_; }
    QLabel* LabelColor() const { return LabelColor_; }
    platform::RectangleSwatch* RPicker() const { return RPicker_; }
    platform::Canvas* CBgk() const { return CBgk_; }
    platform::BevelButton* BBShapeKind() const { return BBShapeKind_; }
    platform::Canvas* BBToolMode() const { return BBToolMode_; }
    platform::BevelButton* BBGo() const { return BBGo_; }
    CSliderH* CSliderH1() const { return CSliderH1_; }
    QLabel* LabelTolerance() const { return LabelTolerance_; }
    platform::RectangleSwatch* RPickerMax() const { return RPickerMax_; }
    platform::RectangleSwatch* RPickerMin() const { return RPickerMin_; }
    // The progress bar, also the engine's progress display.
    platform::ProgressBarAdaptor& PBMask() override { return *PBMask_; }
    platform::BevelButton* BBWork() const { return BBWork_; }
    QLabel* LabelSizeX() const { return LabelSizeX_; }
    platform::UpDownArrows* UDX() const { return UDX_; }
    platform::UpDownArrows* UDY() const { return UDY_; }
    QLabel* LabelSizeY() const { return LabelSizeY_; }
    platform::BevelButton* BBUndo() const { return BBUndo_; }
    platform::BevelButton* BBRedo() const { return BBRedo_; }
    platform::BevelButton* BBHasChanged() const { return BBHasChanged_; }
    platform::BevelButton* BBGetCrop() const { return BBGetCrop_; }
    platform::BevelButton* BBBlur() const { return BBBlur_; }
    platform::BevelButton* BBSharper() const { return BBSharper_; }
    platform::BevelButton* BBInvert() const { return BBInvert_; }
    platform::BevelButton* BBSaveAs() const { return BBSaveAs_; }
    platform::BevelButton* BBUpdate() const { return BBUpdate_; }
    platform::BevelButton* BBPrefs() const { return BBPrefs_; }
    platform::BevelButton* BBHelp() const { return BBHelp_; }
    QTimer* TimerPicker() const { return TimerPicker_; }
    platform::BevelButton* BBRecents() const { return BBRecents_; }
    platform::BevelButton* BBVignette() const { return BBVignette_; }
    platform::BevelButton* BBMirror() const { return BBMirror_; }
    platform::RectangleSwatch* RectColorToChange() const { return RectColorToChange_; }
    platform::RectangleSwatch* RectSubStitutionColor() const { return RectSubStitutionColor_; }
    platform::BevelButton* BBIndic() const { return BBIndic_; }
    platform::BevelButton* BBAbout() const { return BBAbout_; }
    platform::BevelButton* BBEraseMask() const { return BBEraseMask_; }
    platform::BevelButton* BBZazizIrud() const { return BBZazizIrud_; }
    TIndicatorsOverLay* IndicatorsOverLay_A() const { return IndicatorsOverLay_A_; }
    platform::OvalSwatch* OvalIntant() const { return OvalIntant_; }
    platform::OvalSwatch* OvalPerm() const { return OvalPerm_; }

    // The widget the controls stand on, 620 wide, under the menu bar.
    QWidget* Content() const { return content_; }
    // A control by its name; null for a name the window does not hold.
    QWidget* Control(const QString& name) const;

    // --- Properties shared with the engine and the dialogs -----------------
    // (BgkTransparentOn, BgkColor, MWHeightMax, XDown and YDown come with
    // MainWindowServices.)
    bool Inside = false;            // the pointer is over the canvas
    bool DragIsOn = false;          // an oval or rectangle stroke is under way
    bool ShiftOn = false;           // fast step of the tool-size arrows
    int MousePosX = 0, MousePosY = 0;
    QRgb MouseColor = 0x000000;
    bool MousePickerIsFree = false; // the picker overlay may be drawn
    bool MouseWorkIsFree = false;   // the tool overlay may be drawn
    QRgb DragColor = 0x000000;

    // True while an engine routine runs from a handler of this window: its
    // yield points let timers fire, which must not start engine work again.
    bool EngineBusy() const { return engineBusy_ > 0; }

    // --- Own methods -------------------------------------------------------
    // Clears g with the background: the checkerboard, or BgkColor over the
    // canvas's size.
    void CLS(platform::Graphics& g);
    void CLS() override;
    // The commit of an edit, plain and with the picture first copied for the
    // mirror dialog.
    void CommitEdit();
    void CommitEditWithPictureCopy();
    // The unchanged result shown again over a new background.
    void RedisplayCanvas();

    void SetRPickerColor(QRgb c) override;
    void SetRPickerMinColor(QRgb c) override;
    void SetRPickerMaxColor(QRgb c) override;
    void SetBGKColor() override;
    void SetToolMode() override;
    void SetBBShape() override;
    void SetBBWork() override;
    void PickerOffSteps() override;

    // The pointer overlays over the canvas and the colour of the tools' echo.
    void AffichePicker();
    void AfficheWork();
    void SetDragColor();
    // Asks for the substitution colour: the system colour dialog or a pick.
    void PickUpAColor();
    // Paints a 32 x 32 swatch canvas: the checkerboard or c, framed in black;
    // c is left as the drawing colour of the canvas's own context.
    void SetRectColor(bool transparent, QRgb c, platform::Canvas& cnv);
    // The fill colour of RectSubStitutionColor.
    QRgb SubstitutionColor() const;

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
    // The application's last start-up step: the hint built and started.
    void LaunchIntroTour();

    // --- MainWindowServices ------------------------------------------------
    int CanvasWidth() const override;
    int CanvasHeight() const override;
    platform::Graphics BackG() override;
    platform::Graphics CnvG() override;
    void CanvasSurfaceChanged() override;
    void WipeCanvasSurface() override;
    QRgb RPickerColor() const override;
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MW(QMenuBar* bar);

    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void RegisterLanguageRoutine();
    void ApplyLanguage();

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

    QWidget* content_ = nullptr;
    int engineBusy_ = 0;

    platform::Canvas* CCnvs_ = nullptr;
    platform::BevelButton* BBOpen_ = nullptr;
    platform::BevelButton* BBPicker_ = nullptr;
    QLabel* LabelColor_ = nullptr;
    platform::RectangleSwatch* RPicker_ = nullptr;
    platform::Canvas* CBgk_ = nullptr;
    platform::BevelButton* BBShapeKind_ = nullptr;
    platform::Canvas* BBToolMode_ = nullptr;
    platform::BevelButton* BBGo_ = nullptr;
    CSliderH* CSliderH1_ = nullptr;
    QLabel* LabelTolerance_ = nullptr;
    platform::RectangleSwatch* RPickerMax_ = nullptr;
    platform::RectangleSwatch* RPickerMin_ = nullptr;
    platform::ProgressBarAdaptor* PBMask_ = nullptr;
    platform::BevelButton* BBWork_ = nullptr;
    QLabel* LabelSizeX_ = nullptr;
    platform::UpDownArrows* UDX_ = nullptr;
    platform::UpDownArrows* UDY_ = nullptr;
    QLabel* LabelSizeY_ = nullptr;
    platform::BevelButton* BBUndo_ = nullptr;
    platform::BevelButton* BBRedo_ = nullptr;
    platform::BevelButton* BBHasChanged_ = nullptr;
    platform::BevelButton* BBGetCrop_ = nullptr;
    platform::BevelButton* BBBlur_ = nullptr;
    platform::BevelButton* BBSharper_ = nullptr;
    platform::BevelButton* BBInvert_ = nullptr;
    platform::BevelButton* BBSaveAs_ = nullptr;
    platform::BevelButton* BBUpdate_ = nullptr;
    platform::BevelButton* BBPrefs_ = nullptr;
    platform::BevelButton* BBHelp_ = nullptr;
    QTimer* TimerPicker_ = nullptr;
    platform::BevelButton* BBRecents_ = nullptr;
    platform::BevelButton* BBVignette_ = nullptr;
    platform::BevelButton* BBMirror_ = nullptr;
    platform::RectangleSwatch* RectColorToChange_ = nullptr;
    platform::RectangleSwatch* RectSubStitutionColor_ = nullptr;
    platform::BevelButton* BBIndic_ = nullptr;
    platform::BevelButton* BBAbout_ = nullptr;
    platform::BevelButton* BBEraseMask_ = nullptr;
    platform::BevelButton* BBZazizIrud_ = nullptr;
    TIndicatorsOverLay* IndicatorsOverLay_A_ = nullptr;
    platform::OvalSwatch* OvalIntant_ = nullptr;
    platform::OvalSwatch* OvalPerm_ = nullptr;
};
