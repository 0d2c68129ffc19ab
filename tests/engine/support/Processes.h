#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <unistd.h>

// The processes this one started that are still there, running or unreaped.
inline QStringList ChildProcesses()
{
    QStringList children;
    const QByteArray parent = "PPid:\t" + QByteArray::number(getpid()) + '\n';
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (status.open(QIODevice::ReadOnly) && status.readAll().contains(parent))
            children += pid;
    }
    return children;
}
