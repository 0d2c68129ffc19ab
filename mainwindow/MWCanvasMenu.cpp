// The canvas's contextual menu while the colour picker is on: the colour under
// the pointer becomes the reference colour, and the local actions of the tool
// kind are offered at that point. Every action ends in one committed edit.
#include "MWControls.h"

#include "appstate/InterfacePictures.h"
#include "engine/MainWindowServices.h"
#include "engine/OpenSaveSharePict.h"
#include "localisation/RiravMask.h"
#include "mainwindow/ColorText.h"
#include "platform/core/NilObjectException.h"
#include "platform/core/Truncate.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ContextMenu.h"
#include "platform/widgets/RectangleSwatch.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <utility>

using namespace OpenSaveSharePict;

namespace {

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kRectangleShape = 2;

enum class Needs { Nothing, SubstitutionColor, BothColors };

struct MenuItem {
    int toolKind;  // ModeEraser
    Needs needs;
    const QString* text;
    const char* tag;
    platform::PictureRef (*icon)();
};

// In the order the menu shows them. "erase" serves both erase kinds.
const MenuItem kMenuItems[] = {
    {1, Needs::Nothing, &RiravMask::StrEraseImage, "erase", &Tools_Eraser_Icon},
    {1, Needs::Nothing, &RiravMask::StrCM04, "floodfill", &PaintBucket_32x32},
    {0, Needs::Nothing, &RiravMask::StrEraseMask, "erase", &Tools_UnEraser_Icon},
    {2, Needs::SubstitutionColor, &RiravMask::StrCM03, "fillcolorize", &PaintBucket_32x32},
    {2, Needs::SubstitutionColor, &RiravMask::StrCM02, "colorize", &IconColorize},
    {2, Needs::BothColors, &RiravMask::StrCM00, "changecolor", &IconColorize},
    {2, Needs::BothColors, &RiravMask::StrCM01, "changecolorall", &IconColorize},
};

bool Offered(const MenuItem& item)
{
    if (item.toolKind != ModeEraser)
        return false;
    switch (item.needs) {
    case Needs::Nothing: return true;
    case Needs::SubstitutionColor: return SubstitutionColorDefined;
    case Needs::BothColors: return SubstitutionColorDefined && ColorToChangeDefined;
    }
    return false;
}

platform::Graphics PictureG()
{
    return platform::Deref(CurrentPicture, "no working picture").graphics();
}

// What the actions use of the window: its engine side (the point the menu was
// built for, the reference swatch, the canvas's size) and the two swatches'
// colours at the moment of the choice.
struct MenuContext {
    MainWindowServices& window;
    QRgb substitution;
    QRgb toChange;
};

// --- The actions, at the point the menu was built for; the commit follows -----

void EraseInTool(MenuContext& m)
{
    platform::Graphics g = platform::Deref(CurrentMask, "no working mask").graphics();
    g.setForeColor(ModeEraser == 1 ? kWhite : kBlack);
    const int left = platform::Int(m.window.XDown - ToolSizeX / 2.0);
    const int top = platform::Int(m.window.YDown - ToolSizeY / 2.0);
    // The segment erases an oval too.
    if (ModeShape == kRectangleShape)
        g.fillRect(left, top, ToolSizeX, ToolSizeY);
    else
        g.fillOval(left, top, ToolSizeX, ToolSizeY);
}

void FloodFillAtPoint(MenuContext& m)
{
    platform::Graphics gPict = PictureG();
    platform::Graphics gMask = platform::Deref(CurrentMask, "no working mask").graphics();
    FloodFill(m.window.XDown, m.window.YDown, gPict, gMask);
}

void ColorFillAtPoint(MenuContext& m)
{
    platform::Graphics g = PictureG();
    ColorFill(m.window.XDown, m.window.YDown, g, m.substitution);
}

void ColorizeInTool(MenuContext& m)
{
    platform::Graphics g = PictureG();
    Colorize(g, m.substitution, m.window.XDown, m.window.YDown, ToolSizeX, ToolSizeY);
}

void ChangeColorIn(MenuContext& m, bool wholePicture)
{
    const QRgb toChange = m.toChange;
    const QRgb substitute = m.substitution;
    // The range is centred on the colour to change, not on the one just clicked.
    m.window.SetRPickerColor(toChange);
    SetTolerance();
    platform::Graphics g = PictureG();
    if (wholePicture) {
        // The whole canvas as one rectangle; the shape button keeps the user's shape.
        struct RestoreShape {
            int shape;
            ~RestoreShape() { ModeShape = shape; }
        } restore{std::exchange(ModeShape, kRectangleShape)};
        const int width = m.window.CanvasWidth(), height = m.window.CanvasHeight();
        ChangeColor(g, toChange, substitute, platform::Int(width / 2.0), platform::Int(height / 2.0),
                    width, height);
    } else {
        ChangeColor(g, toChange, substitute, m.window.XDown, m.window.YDown, ToolSizeX, ToolSizeY);
    }
}

void ChangeColorInTool(MenuContext& m)
{
    ChangeColorIn(m, false);
}

void ChangeColorEverywhere(MenuContext& m)
{
    ChangeColorIn(m, true);
}

enum class Ending {
    Commit,                 // the mask alone changed
    CommitWithPictureCopy,  // the picture changed: the mirror dialog starts from it
    PickerOffThenCommitWithPictureCopy,
};

struct MenuAction {
    const char* tag;
    void (*run)(MenuContext&);
    Ending ending;
};

// The colour fill recolours the picture as colourise does, so it copies it too:
// otherwise a later mirror would start from the picture without the fill.
const MenuAction kActions[] = {
    {"erase", &EraseInTool, Ending::Commit},
    {"changecolor", &ChangeColorInTool, Ending::PickerOffThenCommitWithPictureCopy},
    {"changecolorall", &ChangeColorEverywhere, Ending::PickerOffThenCommitWithPictureCopy},
    {"colorize", &ColorizeInTool, Ending::CommitWithPictureCopy},
    {"floodfill", &FloodFillAtPoint, Ending::Commit},
    {"fillcolorize", &ColorFillAtPoint, Ending::CommitWithPictureCopy},
};

} // namespace

void MW::CCnvs_ConstructContextualMenu(platform::Canvas& c, QMenu& base, int x, int y)
{
    if (!PickerOn)
        return;
    // Wipes the picker overlay; the colour is read from the displayed composite.
    c.repaintFromBackdrop();
    const QRgb colour = BackdropPixel(x, y);
    controls_->LabelColor->setText(ColorText(colour));
    SetRPickerColor(colour);
    ColorsToMaskInited = true;
    SetTolerance();
    UpdateMW();
    XDown = x;
    YDown = y;
    for (const MenuItem& item : kMenuItems)
        if (Offered(item))
            platform::ContextMenu::Append(base, *item.text, QString::fromLatin1(item.tag), item.icon());
}

void MW::CCnvs_ContextualMenuAction(platform::Canvas&, QAction& item)
{
    const QString tag = platform::ContextMenu::Tag(item);
    for (const MenuAction& action : kActions) {
        if (tag != QLatin1String(action.tag))
            continue;
        RunEngine([this, &action] {
            MenuContext context{*this, SubstitutionColor(),
                                controls_->RectColorToChange->fillColor() & 0xFFFFFFu};
            action.run(context);
            switch (action.ending) {
            case Ending::Commit:
                CommitEdit();
                break;
            case Ending::PickerOffThenCommitWithPictureCopy:
                PickerOffSteps();
                [[fallthrough]];
            case Ending::CommitWithPictureCopy:
                CommitEditWithPictureCopy();
                break;
            }
        });
        return;
    }
}
