#include "Preferences.h"

#include "appstate/AppShared.h"
#include "appstate/PrefsLineReader.h"
#include "app/shell/FileErrorMessage.h"
#include "localisation/AutoLangModule.h"
#include "localisation/RiravBasic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Truncate.h"
#include "platform/core/Val.h"
#include "platform/core/YieldPoint.h"
#include "recents/OpenRecentModule_200.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>
#include <optional>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Preferences {
namespace {

// Far more than any file this program writes (15 paths): a larger file is
// not ours and is not read.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// The next line as an integer: the framework's Val of it, converted by Int.
int ReadInt(PrefsLineReader& reader)
{
    return platform::Int(platform::Val(reader.ReadLine()));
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

// How many of the next count lines are paths; the recent files are stored
// as absolute paths, the lines after them never are.
int PathLinesAhead(PrefsLineReader ahead, int count)
{
    int paths = 0;
    while (paths < count && ahead.LinesLeft() > 0 && QDir::isAbsolutePath(ahead.ReadLine()))
        ++paths;
    return paths;
}

// Reads the lines positionally into app; false when the file does not hold
// the lines that its count of recent files promises.
bool ReadLines(AppShared& app, PrefsLineReader& reader, int toolsPaletteWidth)
{
    reader.ReadLine();
    const int version = ReadInt(reader);
    reader.ReadLine();
    app.Longueur = ParseLength(reader.ReadLine());
    app.Scale = app.Longueur / 500;
    reader.ReadLine();
    app.Unit = ReadInt(reader);
    reader.ReadLine();
    RiravBasic::Langage = ReadInt(reader);
    reader.ReadLine();
    app.Orientation = ReadInt(reader);
    reader.ReadLine();
    app.MWTop = std::max(100, ReadInt(reader));
    app.MWLeft = std::max(toolsPaletteWidth, ReadInt(reader));

    reader.ReadLine();
    const int count = ReadInt(reader);
    // Checked before any path is taken (and before the list is emptied), so
    // that a count too large never turns the lines after the paths into
    // recent files. The lines after the paths may be missing: they read as empty.
    if (count > PathLinesAhead(reader, count))
        return false;
    OpenRecentModule_200::InitRecents();
    for (int i = 0; i < count; ++i) {
        OpenRecentModule_200::AddRecent(reader.ReadLine());
        platform::YieldPoint();
    }
    OpenRecentModule_200::IndexDefaultRecent = ReadInt(reader);
    OpenRecentModule_200::UnCheckRecentsMenus();

    ReadCheckStartLines(app, reader);
    if (version > 2) {
        AutoLangModule::Automatic = ReadInt(reader) == 1;
        if (AutoLangModule::Automatic)
            RiravBasic::Langage = platform::Int(platform::Val(AutoLangModule::kAutoLangage()));
    }
    return true;
}

void ReportReadError(const QString& path)
{
    platform::MsgBox(QFileInfo(path).fileName() + QStringLiteral(". ") + RiravBasic::ReadFileError,
                     platform::MsgFlag::Caution, RiravBasic::Warning + QStringLiteral(" !"));
}

// The file's content when it is a regular file (a link to one is followed) of
// at most kMaxFileSize bytes. Anything else (a FIFO, a device, a folder) is
// never read: opening or reading it could block or never end.
std::optional<QByteArray> ReadRegularFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileSize)
        return std::nullopt;
    // O_NONBLOCK: should it have been swapped for a FIFO since, the open does not wait.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileSize)
        return std::nullopt;
    const QByteArray data = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || data.size() > kMaxFileSize)
        return std::nullopt;
    return data;
}

// A link at the path to anything but a regular file (a device, a FIFO, a
// folder, nothing) is removed, so that the write makes a file of our own
// there instead of writing through the link.
void RemoveLinkToNonRegularFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat link {}, target {};
    if (::lstat(native.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return;
    if (::stat(native.constData(), &target) != 0 || !S_ISREG(target.st_mode))
        QFile::remove(path);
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
    bool read = false;
    if (const std::optional<QByteArray> data = ReadRegularFile(path)) {
        PrefsLineReader reader(SplitLines(*data));
        read = ReadLines(app, reader, toolsPaletteWidth);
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
    RemoveLinkToNonRegularFile(path);

    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream out(&file);
        out << "PrefsVersion\n" << app.PrefVersion << '\n'
            << "Ref Length\n" << FormatLength(app.Longueur) << '\n'
            << "Units\n" << app.Unit << '\n'
            << "Langage\n" << RiravBasic::Langage << '\n'
            << "Orientation\n" << app.Orientation << '\n'
            << "Old MW position\n" << mainWindowTop << '\n' << mainWindowLeft << '\n'
            << "NbrRecents\n" << OpenRecentModule_200::NbrRecents << '\n';
        // The list takes no path with a line break, so each stays one line.
        for (const QString& recent : OpenRecentModule_200::FilePathName) {
            out << recent << '\n';
            platform::YieldPoint();
        }
        out << OpenRecentModule_200::IndexDefaultRecent << '\n';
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
