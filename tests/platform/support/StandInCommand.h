#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A shell script of the given name in folder, standing in for a desktop
// command on a PATH of the test's own; false when it cannot be written.
inline bool WriteStandInCommand(const QString& folder, const QString& name, const QByteArray& body)
{
    QFile script(QDir(folder).filePath(name));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
