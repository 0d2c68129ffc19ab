/*
 * Prepares files for the layer tests and runs cmake and the compiler for them. Run folds
 * everything a program prints into one line, and HeaderNotFound and the tests then search that
 * line for whole sentences.
 */
#include "CMakeRuns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace cmakeruns {

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(text) == text.size();
}

int Run(const QString& program, const QStringList& arguments, const QString& folder, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // No time limit: false here means the program never started or the wait failed, which Run
    // reports as -1.
    const bool finished = process.waitForFinished(-1);
    *output = QString::fromLocal8Bit(process.readAll()).simplified();
    if (!finished || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

bool HeaderNotFound(const QString& output, const QString& header)
{
    return output.contains(header + QStringLiteral(": No such file"))
           || output.contains(u'\'' + header + QStringLiteral("' file not found"));
}

} // namespace cmakeruns
