#include "MainMenuBar.h"

#include "platform/core/NilObjectException.h"

#include <QAction>
#include <QMenu>
#include <array>

namespace {

enum class Kind { Menu, Item, Separator, Quit, Prefs, AppMenu };

struct ItemSpec {
    const char* parent;  // "" for the bar
    const char* name;
    Kind kind;
    const char* caption;  // as designed; the language routines replace most
    const char* shortcut;
};

// The tree in creation order: a parent always stands before its children.
constexpr std::array Tree{
    ItemSpec{"", "FichierMenu", Kind::Menu, "&Fichier", ""},
    ItemSpec{"FichierMenu", "MenuOpenRecent", Kind::Menu, "Open recents", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu0", Kind::Item, "M0", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu1", Kind::Item, "M1", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu2", Kind::Item, "M2", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu3", Kind::Item, "M3", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu4", Kind::Item, "M4", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu5", Kind::Item, "M5", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu6", Kind::Item, "M6", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu7", Kind::Item, "M7", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu8", Kind::Item, "M8", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu9", Kind::Item, "M9", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu10", Kind::Item, "M10", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu11", Kind::Item, "M11", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu12", Kind::Item, "M12", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu13", Kind::Item, "M13", ""},
    ItemSpec{"MenuOpenRecent", "SubMenu14", Kind::Item, "M14", ""},
    ItemSpec{"MenuOpenRecent", "UntitledSeparator", Kind::Separator, "-", ""},
    ItemSpec{"MenuOpenRecent", "MenuSuppress", Kind::Item, "Delete recents", ""},
    ItemSpec{"FichierMenu", "FilePrtOptions", Kind::Item, "Mise en page...", ""},
    ItemSpec{"FichierMenu", "FileQuit", Kind::Quit, "Quitter", "Ctrl+Q"},
    ItemSpec{"", "EditMenu", Kind::Menu, "Édition", ""},
    ItemSpec{"EditMenu", "EditUndo", Kind::Item, "Annuler", "Ctrl+Z"},
    ItemSpec{"EditMenu", "UntitledMenu1", Kind::Separator, "-", ""},
    ItemSpec{"EditMenu", "EditCut", Kind::Item, "Couper", "Ctrl+X"},
    ItemSpec{"EditMenu", "EditCopy", Kind::Item, "&Copier", "Ctrl+C"},
    ItemSpec{"EditMenu", "EditPaste", Kind::Item, "Coller", "Ctrl+V"},
    ItemSpec{"EditMenu", "EditEffacer", Kind::Item, "Effacer", ""},
    ItemSpec{"EditMenu", "UntitledMenu0", Kind::Separator, "-", ""},
    ItemSpec{"EditMenu", "EditSelectAll", Kind::Item, "Tout Sélectionner", "Ctrl+A"},
    ItemSpec{"", "MenuTools", Kind::Menu, "Tools", ""},
    ItemSpec{"MenuTools", "MenuShowHideTools", Kind::Item, "Show tools", ""},
    ItemSpec{"", "AideMenu", Kind::Menu, "Aide", ""},
    ItemSpec{"AideMenu", "AideHelp", Kind::Item, "Aide de Corvandel...", "F1"},
    ItemSpec{"AideMenu", "AidePreferences", Kind::Prefs, "Préférences...", ""},
    ItemSpec{"AideMenu", "UntitledSeparator0", Kind::Separator, "-", ""},
    ItemSpec{"AideMenu", "AideApropos", Kind::AppMenu, "À propos...", ""},
    ItemSpec{"AideMenu", "MenuCheckUpdate", Kind::AppMenu, "Check Update", ""},
};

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

QPointer<MainMenuBar>& MainMenuBar::instance()
{
    static QPointer<MainMenuBar> bar;
    return bar;
}

MainMenuBar& MainMenuBar::Instance()
{
    if (!instance())
        instance() = new MainMenuBar;
    return *instance();
}

MainMenuBar* MainMenuBar::Existing()
{
    return instance().data();
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    // The platform's own menu bar would take the items out of the window.
    setNativeMenuBar(false);
    for (const ItemSpec& spec : Tree) {
        const QString name = QString::fromUtf8(spec.name);
        const QString caption = QString::fromUtf8(spec.caption);
        QMenu* parent = *spec.parent ? Item(QString::fromUtf8(spec.parent))->menu() : nullptr;
        QAction* action = nullptr;
        if (spec.kind == Kind::Menu) {
            auto* menu = new QMenu(caption, parent ? static_cast<QWidget*>(parent) : this);
            action = menu->menuAction();
            parent ? parent->addMenu(menu) : addMenu(menu);
        } else {
            // A separator is the line alone: styles would show its "-" as a heading.
            const bool separator = spec.kind == Kind::Separator;
            action = new QAction(separator ? QString() : caption, parent);
            action->setSeparator(separator);
            action->setShortcut(QKeySequence(QString::fromUtf8(spec.shortcut)));
            action->setMenuRole(roleOf(spec.kind));
            parent->addAction(action);
        }
        action->setObjectName(name);
    }
}

QAction* MainMenuBar::Item(QStringView name) const
{
    return findChild<QAction*>(name.toString());
}

QAction* FindMenuItem(QStringView name)
{
    return platform::Deref(MainMenuBar::Existing(), "no menu bar").Item(name);
}

#define TAMBLORIN_DEFINE_MENU_ACCESSOR(name)                                                     \
    QAction* name() { return FindMenuItem(u"" #name); }
TAMBLORIN_MENU_ITEMS(TAMBLORIN_DEFINE_MENU_ACCESSOR)
#undef TAMBLORIN_DEFINE_MENU_ACCESSOR

QAction* RecentSlot(int k)
{
    return FindMenuItem(QStringLiteral("SubMenu%1").arg(k));
}
