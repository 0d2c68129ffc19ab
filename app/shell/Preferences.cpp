#include "Preferences.h"

#include "app/base/AppShared.h"
#include "app/base/PrefsLineReader.h"
#include "app/shell/FileErrorMessage.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/YieldPoint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace Preferences {
namespace {

// The lines that follow the paths and must be there: the default index and
// the two check-at-start lines. The last line, the automatic-language flag,
// may be missing and then reads as empty.
constexpr qsizetype LinesAfterPaths = 3;

int Val(const QString& line)
{
    return AutoLangModule::Val(line);
}

QStringList SplitLines(const QByteArray& data)
{
    QStringList lines = QString::fromUtf8(data).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line end of the last line
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

void ReadCheckStartLines(AppShared& app, PrefsLineReader& reader)
{
    if (app.Update.ReadCheckStartPrefs) {
        app.Update.ReadCheckStartPrefs(reader);
        return;
    }
    reader.ReadLine();  // "CheckAtStart"
    app.Update.CheckAtStart = reader.ReadLine() == QStringLiteral("true");
}

void WriteCheckStartLines(const AppShared& app, QTextStream& out)
{
    if (app.Update.WriteCheckStartPrefs) {
        app.Update.WriteCheckStartPrefs(out);
        return;
    }
    out << "CheckAtStart\n" << (app.Update.CheckAtStart ? "true" : "false") << '\n';
}

// Reads the lines positionally into app; false when the file does not hold
// the lines that its count of recent files promises.
bool ReadLines(AppShared& app, PrefsLineReader& reader, int toolsPaletteWidth)
{
    reader.ReadLine();
    const int version = Val(reader.ReadLine());
    reader.ReadLine();
    app.Longueur = ParseLength(reader.ReadLine());
    app.Scale = app.Longueur / 500;
    reader.ReadLine();
    app.Unit = Val(reader.ReadLine());
    reader.ReadLine();
    RiravBasic::Langage = Val(reader.ReadLine());
    reader.ReadLine();
    app.Orientation = Val(reader.ReadLine());
    reader.ReadLine();
    app.MWTop = std::max(100, Val(reader.ReadLine()));
    app.MWLeft = std::max(toolsPaletteWidth, Val(reader.ReadLine()));

    app.Recents.InitRecents();
    reader.ReadLine();
    const int count = Val(reader.ReadLine());
    // Checked before any path is taken, so that a count too large never turns
    // the lines after the paths into recent files. Without paths, missing
    // lines at the end read as empty, as they always did.
    if (count > 0 && count > reader.LinesLeft() - LinesAfterPaths)
        return false;
    for (int i = 0; i < count; ++i) {
        app.Recents.AddRecent(reader.ReadLine());
        platform::YieldPoint();
    }
    app.Recents.IndexDefaultRecent = Val(reader.ReadLine());
    if (app.Recents.UnCheckRecentsMenus)
        app.Recents.UnCheckRecentsMenus();

    ReadCheckStartLines(app, reader);
    if (version > 2) {
        AutoLangModule::Automatic = Val(reader.ReadLine()) == 1;
        if (AutoLangModule::Automatic)
            RiravBasic::Langage = Val(AutoLangModule::kAutoLangage());
    }
    return true;
}

void ReportReadError(const QString& path)
{
    platform::MsgBox(QFileInfo(path).fileName() + QStringLiteral(". ") + RiravBasic::ReadFileError,
                     platform::MsgFlag::Caution, RiravBasic::Warning + QStringLiteral(" !"));
}

} // namespace

QString FormatLength(double length)
{
    QString digits = QString::number(std::abs(length), 'f', 5);
    if (digits.startsWith(QStringLiteral("0.")))
        digits.remove(0, 1);
    digits.replace(u'.', QLocale::system().decimalPoint());
    return (length < 0 ? QStringLiteral("-") : QString()) + digits;
}

double ParseLength(const QString& line)
{
    const QString text = line.trimmed();
    bool ok = false;
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

void Read(AppShared& app, int toolsPaletteWidth)
{
    const QString path = app.PrefFile;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (!info.absoluteDir().exists()) {
            FileError::AfficheFileError(path, FileError::DestinationDoesNotExist);
            return;
        }
        if (app.WritePreferences)
            app.WritePreferences();
        return;
    }

    app.PreferencesFileInUse = true;
    QFile file(path);
    bool read = false;
    if (!info.isDir() && file.open(QIODevice::ReadOnly)) {
        const QByteArray data = file.readAll();
        if (file.error() == QFileDevice::NoError) {
            PrefsLineReader reader(SplitLines(data));
            read = ReadLines(app, reader, toolsPaletteWidth);
        }
        file.close();
    }
    if (!read) {
        ReportReadError(path);
        if (app.WritePreferences)
            app.WritePreferences();
    }
    app.PreferencesFileInUse = false;
}

bool Write(AppShared& app, int mainWindowTop, int mainWindowLeft)
{
    const QString path = app.PrefFile;
    app.PreferencesFileInUse = true;

    // A path with a line end would break the file's line structure: it is left
    // out, and the count says how many paths follow.
    QStringList paths;
    for (const QString& recent : app.Recents.FilePathName)
        if (!recent.contains(u'\n') && !recent.contains(u'\r'))
            paths << recent;

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream out(&file);
        out << "PrefsVersion\n" << app.PrefVersion << '\n'
            << "Ref Length\n" << FormatLength(app.Longueur) << '\n'
            << "Units\n" << app.Unit << '\n'
            << "Langage\n" << RiravBasic::Langage << '\n'
            << "Orientation\n" << app.Orientation << '\n'
            << "Old MW position\n" << mainWindowTop << '\n' << mainWindowLeft << '\n'
            << "NbrRecents\n" << paths.size() << '\n';
        for (const QString& recent : paths) {
            out << recent << '\n';
            platform::YieldPoint();
        }
        out << app.Recents.IndexDefaultRecent << '\n';
        WriteCheckStartLines(app, out);
        out << (AutoLangModule::Automatic ? "1" : "0") << '\n';
        out.flush();
        if (out.status() == QTextStream::Ok && file.commit()) {
            app.PreferencesFileInUse = false;
            return true;
        }
    }
    const int code = FileError::CodeOf(file, path);
    FileError::AfficheFileError(path, code != FileError::None ? code : int(QFileDevice::WriteError));
    return false;
}

} // namespace Preferences
