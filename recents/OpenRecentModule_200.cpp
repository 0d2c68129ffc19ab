#include "OpenRecentModule_200.h"

#include "appstate/AppShared.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace OpenRecentModule_200 {

int NbrRecents = 0;
QStringList FilePathName;
QStringList FileSurName;
int IndexDefaultRecent = -1;
bool Swapped = false;

namespace {

// Counts the entries removed, so that DoMenuRecents sees whether the shell
// dropped the entry it was asked to open.
int removals = 0;

void removeAt(qsizetype i)
{
    FilePathName.removeAt(i);
    FileSurName.removeAt(i);
    NbrRecents = static_cast<int>(FilePathName.size());
    ++removals;
}

} // namespace

QString DisplayName(const QString& path)
{
    const QStringList fields = path.split(u'/', Qt::SkipEmptyParts);
    return fields.mid(std::max<qsizetype>(0, fields.size() - 2)).join(u'/');
}

bool Resolves(const QString& path)
{
    return QDir::isAbsolutePath(path) && QFileInfo(path).absoluteDir().exists();
}

void InitRecents()
{
    FilePathName.clear();
    FileSurName.clear();
    NbrRecents = 0;
    IndexDefaultRecent = -1;
    UpdateMenu();
}

void AddRecent(const QString& path)
{
    // Paths are compared case-sensitively: Cat.png and cat.png are two files.
    const qsizetype found = FilePathName.indexOf(path);
    if (found >= 0) {
        // An exchange with the newest entry, not a move to the end.
        FilePathName.swapItemsAt(found, NbrRecents - 1);
        FileSurName.swapItemsAt(found, NbrRecents - 1);
        Swapped = true;
        UpdateMenu();
        return;
    }
    Swapped = false;
    // One path a line in the preferences file: a line break would shift every
    // later line. The picture opens all the same, without an entry.
    if (path.contains(u'\n') || path.contains(u'\r'))
        return;
    if (NbrRecents >= MaxRecents) {
        FilePathName.removeFirst();
        FileSurName.removeFirst();
    }
    FilePathName.append(path);
    FileSurName.append(DisplayName(path));
    NbrRecents = static_cast<int>(FilePathName.size());
    UpdateMenu();
}

void DeleteRecent(const QString& path)
{
    const qsizetype found = FilePathName.indexOf(path);
    if (found < 0)
        return;
    removeAt(found);
    UpdateMenu();
    UnCheckRecentsMenus();
}

void DoMenuRecents(int ch)
{
    UnCheckRecentsMenus();
    if (ch < 0 || ch >= NbrRecents)
        return;
    QAction& item = MenuItem(QStringLiteral("SubMenu%1").arg(ch));
    const int t = item.data().toInt();
    if (t < 0 || t >= NbrRecents)
        return;
    const QString path = FilePathName.at(t);

    if (Resolves(path)) {
        const auto& readThisFile = App().ReadThisFile;
        if (!readThisFile)
            throw platform::NilObjectException("no application object");
        const int removalsBefore = removals;
        readThisFile(path);
        // A missing file has been dropped from the list: item ch now shows
        // another entry, which must not look like the picture opened.
        if (!Swapped && removals == removalsBefore)
            item.setChecked(true);
        return;
    }

    const QString name = FileSurName.at(t);
    removeAt(t);
    UpdateMenu();
    UnCheckRecentsMenus();
    // French in every language, without a full stop, as the program always said it.
    platform::MsgBox(QStringLiteral("Le fichier ") + name
                     + QStringLiteral(" n'existe plus à l'adresse indiquée"));
    if (App().WritePreferences)
        App().WritePreferences();
}

} // namespace OpenRecentModule_200
