#pragma once

#include <QMenuBar>

class QAction;

// The application's one menu bar: File (with the recent-files submenu), Edit,
// Tools and Help. Every item is a QAction whose object name is the item's
// name; menus are reached through their menu action.
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The bar, created on the first call; the window that shows it owns it.
    static MainMenuBar& Instance();
    // The bar when it exists, else null; never creates it.
    static MainMenuBar* Existing();

    // The item of that name anywhere in the tree, hidden ones included; null
    // for a name the bar does not hold.
    QAction* Item(QStringView name) const;

private:
    MainMenuBar();
};

// Looks the item up in the application's menu bar on every call; raises
// platform::NilObjectException when there is no bar. Null for an unknown name.
QAction* FindMenuItem(QStringView name);

// One accessor per item, named like the item.
#define TAMBLORIN_MENU_ITEMS(X)                                                                  \
    X(FichierMenu) X(MenuOpenRecent) X(SubMenu0) X(SubMenu1) X(SubMenu2) X(SubMenu3) X(SubMenu4) \
    X(SubMenu5) X(SubMenu6) X(SubMenu7) X(SubMenu8) X(SubMenu9) X(SubMenu10) X(SubMenu11)        \
    X(SubMenu12) X(SubMenu13) X(SubMenu14) X(UntitledSeparator) X(MenuSuppress)                  \
    X(FilePrtOptions) X(EditMenu) X(EditUndo) X(EditCut) X(EditCopy) X(EditPaste) X(EditEffacer) \
    X(EditSelectAll) X(MenuTools) X(MenuShowHideTools) X(AideMenu) X(AideHelp)                   \
    X(AidePreferences) X(AideApropos) X(MenuCheckUpdate)
#define TAMBLORIN_DECLARE_MENU_ACCESSOR(name) QAction* name();
TAMBLORIN_MENU_ITEMS(TAMBLORIN_DECLARE_MENU_ACCESSOR)
#undef TAMBLORIN_DECLARE_MENU_ACCESSOR

// The recent-file slot k (SubMenu0 .. SubMenu14).
QAction* RecentSlot(int k);
