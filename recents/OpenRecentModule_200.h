#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;

// The pictures opened last: at most 15 entries, index 0 the oldest and
// NbrRecents - 1 the newest. Each entry is an absolute path and the short name
// that the File menu's recent-files submenu and the recent-files window show.
//
// The submenu is a fixed pool of items that the menu bar builds once:
// SubMenu0 .. SubMenu14, UntitledSeparator and MenuSuppress under
// MenuOpenRecent. Every change of the list rewrites it: item k shows entry
// NbrRecents - 1 - k and carries that index in its data (its tag).
namespace OpenRecentModule_200 {

constexpr int MaxRecents = 15;

// The list. Read freely; change it only through the operations below, which
// keep NbrRecents equal to the size of both lists.
extern int NbrRecents;
extern QStringList FilePathName;  // absolute paths
extern QStringList FileSurName;   // display names, computed when an entry is added
// Stored in the preferences file after the paths; nothing else uses it.
extern int IndexDefaultRecent;
// Outcome of the last AddRecent: true when the path was listed already.
extern bool Swapped;

// Texts of the current language; empty until SetLangageRecent first runs.
extern QString StrFileList;         // title row of the recent-files window's pop-up
extern QString StrEraseFileList;    // caption of the window's erase button
extern QString StrRecentFilesLost;  // the clear-list question (the window asks RiravMask's)

// What the module uses of the application, registered by the shell at start-up.
struct Host {
    // The item of that name in the application's menu bar (null for an unknown
    // name); raises platform::NilObjectException when there is no menu bar.
    std::function<QAction*(QStringView name)> MenuItem;
    // The main window's content in global coordinates: Left, Top, Width, Height.
    std::function<QRect()> MainWindowContent;
};
// Registers the host and SetLangageRecent as the language routine of the
// recent files. Uninstall forgets both.
void Install(Host host);
void Uninstall();

// The menu item of that name; raises platform::NilObjectException when there
// is no host, no menu bar or no such item.
QAction& MenuItem(QStringView name);
// The main window's content; raises platform::NilObjectException without host.
QRect MainWindowContent();

// Empties the list, resets IndexDefaultRecent to -1 and hides the submenu.
void InitRecents();
// Makes path the newest entry. A listed path trades places with the newest
// entry (Swapped true); a new path is appended, and a full list drops its
// oldest entry first (Swapped false). A path holding a line break is refused:
// the preferences file keeps one path a line.
void AddRecent(const QString& path);
// Removes the entry whose path equals this one, if there is one, and clears
// every check mark.
void DeleteRecent(const QString& path);
// Reopens the entry shown by submenu item ch (0 the newest) through
// App().ReadThisFile; an entry whose folder is gone is dropped with a message.
void DoMenuRecents(int ch);
// The texts and the captions of MenuSuppress and MenuOpenRecent for
// RiravBasic::Langage; nothing changes for a language other than 0, 1 or 2.
void SetLangageRecent();

// Rewrites the submenu from the list and marks its top item.
void UpdateMenu();
// Clears the check mark of SubMenu0 .. SubMenu14.
void UnCheckRecentsMenus();

// The last two parts of a path joined by "/": "Pictures/cat.png";
// "/cat.png" gives "cat.png".
QString DisplayName(const QString& path);
// True when the path is absolute and its folder exists.
bool Resolves(const QString& path);

} // namespace OpenRecentModule_200
