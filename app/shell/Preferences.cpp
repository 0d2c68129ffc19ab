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
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <optional>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Preferences {
namespace {

// Far more than any file this program writes (15 paths): a larger file is
// not ours and is not read.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// What an unreadable file becomes before the program's own takes its name.
const QString kKeptSuffix = QStringLiteral(".unreadable");

// Set by a read that found a file not ours at the path: the next write keeps
// that file first.
bool keepBeforeWriting = false;

// The label lines, by index, as the program writes them; the line
// "CheckAtStart" follows the recent paths and the default index.
constexpr std::pair<int, const char*> kLabels[] = {
    {0, "PrefsVersion"}, {2, "Ref Length"},      {4, "Units"},       {6, "Langage"},
    {8, "Orientation"},  {10, "Old MW position"}, {13, "NbrRecents"},
};
constexpr int kCountLine = 14, kFirstPathLine = 15;
const QLatin1String kCheckAtStartLabel("CheckAtStart");

// The number a value line starts with; none when the line is missing or holds
// no number, so that the value in force stays.
std::optional<int> NumberIn(const QString& line)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[-+]?[0-9]"));
    if (!leadingNumber.match(line).hasMatch())
        return std::nullopt;
    return platform::Int(platform::Val(line));
}

template <class T>
void Take(T& value, std::optional<T> read)
{
    if (read)
        value = *read;
}

// The lines of a preferences file, perhaps cut short: its first label, every
// label where the file still has that line, and exactly as many lines before
// "CheckAtStart" (which no absolute path is) as its count of recent paths
// says, or at least that many paths when it ends before.
bool IsPreferencesFile(const QStringList& lines)
{
    if (lines.isEmpty())
        return false;
    for (const auto& [index, label] : kLabels)
        if (index < lines.size() && lines.at(index).trimmed() != QLatin1String(label))
            return false;
    const qsizetype count = std::max(0, NumberIn(lines.value(kCountLine)).value_or(0));
    for (qsizetype i = kFirstPathLine; i < lines.size(); ++i)
        if (lines.at(i).trimmed() == kCheckAtStartLabel)
            return i == kFirstPathLine + count + 1;
    return lines.size() <= kCountLine || lines.size() >= kFirstPathLine + count;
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

// Reads the lines positionally into app; a value the file does not give
// keeps the value in force, the first run's default.
void ReadLines(AppShared& app, PrefsLineReader& reader, int toolsPaletteWidth)
{
    reader.ReadLine();
    const int version = NumberIn(reader.ReadLine()).value_or(app.PrefVersion);
    reader.ReadLine();
    Take(app.Longueur, LengthIn(reader.ReadLine()));
    app.Scale = app.Longueur / 500;
    reader.ReadLine();
    Take(app.Unit, NumberIn(reader.ReadLine()));
    reader.ReadLine();
    Take(RiravBasic::Langage, NumberIn(reader.ReadLine()));
    reader.ReadLine();
    Take(app.Orientation, NumberIn(reader.ReadLine()));
    reader.ReadLine();
    if (const std::optional<int> top = NumberIn(reader.ReadLine()))
        app.MWTop = std::max(100, *top);
    if (const std::optional<int> left = NumberIn(reader.ReadLine()))
        app.MWLeft = std::max(toolsPaletteWidth, *left);

    reader.ReadLine();
    const int count = NumberIn(reader.ReadLine()).value_or(0);
    OpenRecentModule_200::InitRecents();
    for (int i = 0; i < count; ++i) {
        // The list holds absolute paths; any other line (edited by hand,
        // synced from another system) names no file that can be found.
        const QString line = reader.ReadLine();
        if (QDir::isAbsolutePath(line))
            OpenRecentModule_200::AddRecent(line);
        platform::YieldPoint();
    }
    Take(OpenRecentModule_200::IndexDefaultRecent, NumberIn(reader.ReadLine()));
    OpenRecentModule_200::UnCheckRecentsMenus();

    ReadCheckStartLines(app, reader);
    if (version > 2) {
        if (const std::optional<int> automatic = NumberIn(reader.ReadLine())) {
            AutoLangModule::Automatic = *automatic == 1;
            if (AutoLangModule::Automatic)
                RiravBasic::Langage = platform::Int(platform::Val(AutoLangModule::kAutoLangage()));
        }
    }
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

bool IsRegularFile(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file at the path (or the link there) takes the name of the kept copy,
// replacing an older one; true when nothing is left to keep.
bool KeepUnreadableFile(const QString& path)
{
    return ::rename(QFile::encodeName(path).constData(), QFile::encodeName(path + kKeptSuffix).constData()) == 0
        || errno == ENOENT;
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

std::optional<double> LengthIn(const QString& line)
{
    const QString text = line.trimmed();
    bool ok = false;
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

double ParseLength(const QString& line)
{
    return LengthIn(line).value_or(0.0);
}

void Read(AppShared& app, int toolsPaletteWidth)
{
    keepBeforeWriting = false;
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
        const QStringList lines = SplitLines(*data);
        if (IsPreferencesFile(lines)) {
            PrefsLineReader reader(lines);
            ReadLines(app, reader, toolsPaletteWidth);
            read = true;
        }
    }
    if (!read) {
        // Whatever the file holds may be the user's: it is kept, not written over.
        keepBeforeWriting = IsRegularFile(path);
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
    if (keepBeforeWriting) {
        if (!KeepUnreadableFile(path)) {
            FileError::AfficheFileError(path + kKeptSuffix, FileError::AccessDenied);
            return false;
        }
        keepBeforeWriting = false;
    }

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
