#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The list of recently opened pictures: full paths, index 0 the oldest.
// Listeners (the recent-files submenu) rebuild themselves through Changed.
class RecentList {
public:
    static constexpr int MaxEntries = 15;

    int NbrRecents() const { return static_cast<int>(FilePathName.size()); }

    // Empties the list and resets the default index.
    void InitRecents();
    // Makes path the newest entry. A path already listed trades places with the
    // newest entry (the result is then true); beyond 15 entries the oldest goes.
    bool AddRecent(const QString& path);
    // Removes the entry with this exact path, when there is one.
    void DeleteRecent(const QString& path);

    QStringList FilePathName;
    int IndexDefaultRecent = -1;
    std::function<void()> Changed;
    // Clears the check marks of the submenu's slots.
    std::function<void()> UnCheckRecentsMenus;

private:
    void notify() const
    {
        if (Changed)
            Changed();
    }
};
