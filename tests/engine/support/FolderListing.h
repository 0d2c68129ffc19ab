#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <sys/stat.h>

namespace fixture {

// Every entry below folder with its mode and content, sorted: two listings
// are equal when nothing in the folder was added, removed or changed.
inline QStringList FolderListing(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QFile file(info.filePath());
        const QByteArray content = info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        struct stat st {};
        ::lstat(QFile::encodeName(info.filePath()).constData(), &st);
        entries << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(st.st_mode, 0, 8).arg(QString::fromLatin1(content));
    }
    entries.sort();
    return entries;
}

inline void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A folder "Pellandrie" of the user's own in work, with a subfolder and a
// file named like a snapshot: the undo folder must never be this one.
inline void MakeUsersPellandrie(const QString& work)
{
    QVERIFY(QDir().mkpath(work + "/Pellandrie/photos"));
    WriteFile(work + "/Pellandrie/precious.txt", "precious");
    WriteFile(work + "/Pellandrie/photos/a.jpg", "a photo");
    WriteFile(work + "/Pellandrie/Tamblorin_0", "the user's own file of that name");
    ::chmod(QFile::encodeName(work + "/Pellandrie").constData(), 0755);
}

} // namespace fixture
