/*
 * Mirrors the recent-files list into a fixed set of menu items and gives the module its translated
 * texts. Menu access goes through MenuItem(), which asks the registered host for an item by name,
 * so Install() must run before the menu is touched. UpdateMenu() rebuilds the submenu from
 * NbrRecents and FileSurName, and stores in each item the list index that DoMenuRecents() reads
 * back. SetLangageRecent() walks one table that feeds both the module's strings and the menu
 * captions.
 */
#include "OpenRecentModule_200.h"

#include "localisation/LanguageTable.h"
#include "localisation/RiravBasic.h"
#include "platform/core/NilObjectException.h"

#include <QAction>

// The submenu side of the recent files: the host that reaches the menu bar,
// the rewriting of the fixed pool of items, and the language routine.
namespace OpenRecentModule_200 {

QString StrFileList;
QString StrEraseFileList;
QString StrRecentFilesLost;

namespace {

Host& host()
{
    static Host registered;
    return registered;
}

QAction& subMenu(int k)
{
    return MenuItem(QStringLiteral("SubMenu%1").arg(k));
}

void setChecked(QAction& item, bool checked)
{
    // Only a checkable action can show a check mark, so this comes before the state is set.
    item.setCheckable(true);
    item.setChecked(checked);
}

// A file name's "&" would become an access key in a menu.
QString menuText(const QString& displayName)
{
    // replace() works in place, hence the copy: "R&B/cat.png" becomes "R&&B/cat.png" in the menu
    // while FileSurName keeps the single "&".
    return QString(displayName).replace(u'&', QStringLiteral("&&"));
}

// The texts of SetLangageRecent, in the order in which it assigns them: a
// module string, or the text of the menu item named by item.
struct LanguageRow {
    // Each row sets exactly one of target and item; a null target sends the text to the menu item.
    QString* target;
    const char* item;
    localisation::Texts texts;
};
// The texts of a row are indexed by RiravBasic::Langage: 0 English, 1 French, 2 German.
const LanguageRow kLanguageRows[] = {
    {nullptr, "MenuSuppress",
     {"Delete recents files entries", "Effacer les entrées de fichiers récents",
      "Löschen Sie die Einträge der zuletzt Dateien"}},
    {&StrFileList, nullptr,
     {"Recent files list", "Liste des fichiers récents", "Neueste Dateien Liste"}},
    {&StrEraseFileList, nullptr,
     {"Erase the recent files list", "Effacer la liste des fichiers récents",
      "Erase den letzten Dateilisten"}},
    {nullptr, "MenuOpenRecent", {"Open recents...", "Ouvrir récents...", "Zuletzt geöffnete..."}},
    {&StrRecentFilesLost, nullptr,
     {"You really want to delete the list of recent files ?",
      "Vous voulez vraiment effacer la liste des fichiers récents ?",
      "Sie wollen wirklich in die Liste der zuletzt geöffneten Dateien löschen?"}},
};

} // namespace

void Install(Host registered)
{
    // The host goes in before the language routine, because SetLangageRecent() reaches the menu
    // items through it.
    host() = std::move(registered);
    RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Recent, &SetLangageRecent);
}

void Uninstall()
{
    host() = {};
    RiravBasic::SetLanguageRoutine(RiravBasic::LanguageRoutine::Recent, nullptr);
}

QAction& MenuItem(QStringView name)
{
    if (!host().MenuItem)
        throw platform::NilObjectException("no application object");
    return platform::Deref(host().MenuItem(name), "no such menu item");
}

QRect MainWindowContent()
{
    if (!host().MainWindowContent)
        throw platform::NilObjectException("no main window");
    return host().MainWindowContent();
}

void UpdateMenu()
{
    // Hiding all the items first keeps a shortened list from leaving an old entry behind: going
    // from 5 entries to 4, SubMenu4 stays hidden. Every item of the pool must exist, since
    // MenuItem() raises for a missing one.
    for (int k = 0; k < MaxRecents; ++k)
        subMenu(k).setVisible(false);
    MenuItem(u"MenuSuppress").setVisible(false);
    MenuItem(u"UntitledSeparator").setVisible(false);
    UnCheckRecentsMenus();
    if (NbrRecents < 1) {
        MenuItem(u"MenuOpenRecent").setVisible(false);
        return;
    }
    MenuItem(u"MenuSuppress").setVisible(true);
    MenuItem(u"UntitledSeparator").setVisible(true);
    MenuItem(u"MenuOpenRecent").setVisible(true);
    setChecked(subMenu(0), true);
    for (int k = 0; k < NbrRecents; ++k) {
        // Newest first: with 3 entries, SubMenu0 shows entry 2 and SubMenu2 entry 0.
        const int i = NbrRecents - 1 - k;
        QAction& item = subMenu(k);
        item.setText(menuText(FileSurName.at(i)));
        item.setVisible(true);
        item.setData(i);
    }
}

void UnCheckRecentsMenus()
{
    for (int k = 0; k < MaxRecents; ++k)
        setChecked(subMenu(k), false);
}

void SetLangageRecent()
{
    const int language = RiravBasic::Langage;
    // This check also keeps the index into row.texts within its three languages.
    if (!localisation::IsKnownLanguage(language))
        return;
    for (const LanguageRow& row : kLanguageRows) {
        const QString text = QString::fromUtf8(row.texts[static_cast<std::size_t>(language)]);
        if (row.target)
            *row.target = text;
        else
            MenuItem(QString::fromUtf8(row.item)).setText(text);
    }
}

} // namespace OpenRecentModule_200
