/*
 * Keeps the picture paths in order and calls the listener after the list has changed, so the
 * listener reads the new state.
 */
#include "RecentList.h"

void RecentList::InitRecents()
{
    FilePathName.clear();
    IndexDefaultRecent = -1;
    notify();
}

bool RecentList::AddRecent(const QString& path)
{
    // Case-sensitive on purpose: Cat.png and cat.png are two pictures.
    const qsizetype found = FilePathName.indexOf(path);
    const bool swapped = found >= 0;
    if (swapped) {
        // With a, b, c listed, adding a gives c, b, a.
        FilePathName.swapItemsAt(found, FilePathName.size() - 1);
    } else {
        if (FilePathName.size() >= MaxEntries)
            FilePathName.removeFirst();
        FilePathName.append(path);
    }
    notify();
    return swapped;
}

void RecentList::DeleteRecent(const QString& path)
{
    if (FilePathName.removeOne(path))
        notify();
}
