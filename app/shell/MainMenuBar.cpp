/*
 * Builds the whole menu bar from one table and finds its items again by object name. The
 * constructor walks the Tree rows in order, hanging each item under a parent that an earlier row
 * created. The accessors, generated from the list in the header, search by name on each call and
 * hold no pointers. An item's name must therefore be spelled alike in the table and in that list.
 * No command is connected here; the items get just their captions, shortcuts and roles.
 */
#include "MainMenuBar.h"

#include "platform/core/NilObjectException.h"
#include "platform/widgets/SingleInstance.h"

#include <QAction>
#include <QMenu>
#include <array>

namespace {

// Menu opens a submenu and Separator draws a line; the others are plain items, and Quit, Prefs and
// AppMenu differ from Item just in the role that roleOf gives them.
enum class Kind { Menu, Item, Separator, Quit, Prefs, AppMenu };

// One row of the menu table. The strings are UTF-8, as some captions have accents, and parent
// repeats the name of an earlier Menu row.
struct MenuItemDesign {
    const char* parent;  // "" for the bar
    const char* name;
    Kind kind;
    const char* caption;  // as designed; the language routines replace most
    // Key text such as "Ctrl+Q"; "" gives an empty key sequence, that is, no shortcut.
    const char* shortcut;
};

// The tree in creation order: a parent always stands before its children.
constexpr std::array Tree{
    MenuItemDesign{"", "FichierMenu", Kind::Menu, "&Fichier", ""},
    MenuItemDesign{"FichierMenu", "MenuOpenRecent", Kind::Menu, "Open recents", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu0", Kind::Item, "M0", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu1", Kind::Item, "M1", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu2", Kind::Item, "M2", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu3", Kind::Item, "M3", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu4", Kind::Item, "M4", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu5", Kind::Item, "M5", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu6", Kind::Item, "M6", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu7", Kind::Item, "M7", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu8", Kind::Item, "M8", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu9", Kind::Item, "M9", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu10", Kind::Item, "M10", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu11", Kind::Item, "M11", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu12", Kind::Item, "M12", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu13", Kind::Item, "M13", ""},
    MenuItemDesign{"MenuOpenRecent", "SubMenu14", Kind::Item, "M14", ""},
    MenuItemDesign{"MenuOpenRecent", "UntitledSeparator", Kind::Separator, "-", ""},
    MenuItemDesign{"MenuOpenRecent", "MenuSuppress", Kind::Item, "Delete recents", ""},
    MenuItemDesign{"FichierMenu", "FilePrtOptions", Kind::Item, "Mise en page...", ""},
    MenuItemDesign{"FichierMenu", "FileQuit", Kind::Quit, "Quitter", "Ctrl+Q"},
    MenuItemDesign{"", "EditMenu", Kind::Menu, "Édition", ""},
    MenuItemDesign{"EditMenu", "EditUndo", Kind::Item, "Annuler", "Ctrl+Z"},
    MenuItemDesign{"EditMenu", "UntitledMenu1", Kind::Separator, "-", ""},
    MenuItemDesign{"EditMenu", "EditCut", Kind::Item, "Couper", "Ctrl+X"},
    MenuItemDesign{"EditMenu", "EditCopy", Kind::Item, "&Copier", "Ctrl+C"},
    MenuItemDesign{"EditMenu", "EditPaste", Kind::Item, "Coller", "Ctrl+V"},
    MenuItemDesign{"EditMenu", "EditEffacer", Kind::Item, "Effacer", ""},
    MenuItemDesign{"EditMenu", "UntitledMenu0", Kind::Separator, "-", ""},
    MenuItemDesign{"EditMenu", "EditSelectAll", Kind::Item, "Tout Sélectionner", "Ctrl+A"},
    MenuItemDesign{"", "MenuTools", Kind::Menu, "Tools", ""},
    MenuItemDesign{"MenuTools", "MenuShowHideTools", Kind::Item, "Show tools", ""},
    MenuItemDesign{"", "AideMenu", Kind::Menu, "Aide", ""},
    MenuItemDesign{"AideMenu", "AideHelp", Kind::Item, "Aide de Corvandel...", "F1"},
    MenuItemDesign{"AideMenu", "AidePreferences", Kind::Prefs, "Préférences...", ""},
    MenuItemDesign{"AideMenu", "UntitledSeparator0", Kind::Separator, "-", ""},
    MenuItemDesign{"AideMenu", "AideApropos", Kind::AppMenu, "À propos...", ""},
    MenuItemDesign{"AideMenu", "MenuCheckUpdate", Kind::AppMenu, "Check Update", ""},
};

// Roles tell Qt which items to move to the application menu where the platform has one. The rest
// get NoRole because Qt's default role guesses the place from the caption.
QAction::MenuRole roleOf(Kind kind)
{
    switch (kind) {
    case Kind::Quit: return QAction::QuitRole;
    case Kind::Prefs: return QAction::PreferencesRole;
    case Kind::AppMenu: return QAction::ApplicationSpecificRole;
    default: return QAction::NoRole;
    }
}

} // namespace

MainMenuBar& MainMenuBar::Instance()
{
    // The constructor is private, so creation is passed in as a lambda, which has this class's
    // access.
    return platform::SingleInstance<MainMenuBar>::Instance([] { return new MainMenuBar; });
}

MainMenuBar* MainMenuBar::Existing()
{
    return platform::SingleInstance<MainMenuBar>::Existing();
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // The platform's own menu bar would take the items out of the window.
    setNativeMenuBar(false);
    for (const MenuItemDesign& design : Tree) {
        const QString name = QString::fromUtf8(design.name);
        const QString caption = QString::fromUtf8(design.caption);
        // For the row MenuOpenRecent this finds the action FichierMenu, made by the row before,
        // and takes its menu. A parent that is misspelled or stands later in the table would give
        // a null action, dereferenced here.
        QMenu* parent = *design.parent ? Item(QString::fromUtf8(design.parent))->menu() : nullptr;
        QAction* action = nullptr;
        if (design.kind == Kind::Menu) {
            auto* menu = new QMenu(caption, parent ? static_cast<QWidget*>(parent) : this);
            // A menu is represented by its menu action, and that action gets the name. It is a
            // child of the QMenu, so the search in Item reaches it.
            action = menu->menuAction();
            parent ? parent->addMenu(menu) : addMenu(menu);
        } else {
            // A separator is the line alone: styles would show its "-" as a heading.
            const bool separator = design.kind == Kind::Separator;
            // The parent menu owns the action and puts it within reach of findChild; addAction
            // alone would do neither. Rows of this branch need a parent, since "" leaves the
            // pointer null and is meant for menus on the bar.
            action = new QAction(separator ? QString() : caption, parent);
            action->setSeparator(separator);
            action->setShortcut(QKeySequence(QString::fromUtf8(design.shortcut)));
            action->setMenuRole(roleOf(design.kind));
            parent->addAction(action);
        }
        // The name must be set before the next row is read, because that row may look this item up
        // as its parent.
        action->setObjectName(name);
    }
}

QAction* MainMenuBar::Item(QStringView name) const
{
    // Searches the whole object tree for the exact name, so "UntitledSeparator" does not match
    // "UntitledSeparator0". Names must stay unique, or one of the duplicates could not be reached.
    return findChild<QAction*>(name.toString());
}

QAction* FindMenuItem(QStringView name)
{
    // Uses Existing and not Instance, so a lookup made too early raises an exception instead of
    // quietly creating a bar.
    return platform::Deref(MainMenuBar::Existing(), "no menu bar").Item(name);
}

// #name turns the item's name into a string, and joining it to u"" makes it UTF-16: EditCut looks
// up u"EditCut".
#define TAMBLORIN_DEFINE_MENU_ACCESSOR(name)                                                     \
    QAction* name() { return FindMenuItem(u"" #name); }
// A new item needs a row in Tree and an entry in this list. An entry without a row still compiles,
// but its accessor returns null at run time.
TAMBLORIN_MENU_ITEMS(TAMBLORIN_DEFINE_MENU_ACCESSOR)
#undef TAMBLORIN_DEFINE_MENU_ACCESSOR

QAction* RecentSlot(int k)
{
    // k = 3 looks up "SubMenu3"; a k outside 0 to 14 matches no row and gives null.
    return FindMenuItem(QStringLiteral("SubMenu%1").arg(k));
}
