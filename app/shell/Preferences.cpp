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

constexpr const char* kCheckAtStartLabel = "CheckAtStart";

void ReadCheckStartLines(AppShared& app, PrefsLineReader& reader)
{
    if (app.Update.ReadCheckStartPrefs) {
        app.Update.ReadCheckStartPrefs(reader);
        return;
    }
    reader.ReadLine();  // the label
    app.Update.CheckAtStart = reader.ReadLine() == QStringLiteral("true");
}

void WriteCheckStartLines(const AppShared& app, QTextStream& out)
{
    if (app.Update.WriteCheckStartPrefs) {
        app.Update.WriteCheckStartPrefs(out);
        return;
    }
    out << kCheckAtStartLabel << '\n' << (app.Update.CheckAtStart ? "true" : "false") << '\n';
}

// What the rows of the file write from.
struct Writing {
    const AppShared& app;
    QTextStream& out;
    int mainWindowTop, mainWindowLeft;

    template <class T>
    void Put(const T& value) { out << value << '\n'; }
};

// What they read into; a value the file does not give keeps the value in
// force, the first run's default, unless that would change a value the file
// does give (the automatic-language flag).
struct Reading {
    AppShared& app;
    PrefsLineReader& in;
    int toolsPaletteWidth;
    int version;          // only a version above 2 has the last line
    int recentCount = 0;  // the paths that follow the count

    QString Next() { return in.ReadLine(); }
};

// Stands for as many lines as the file has recent paths.
constexpr int kOnePerRecent = -1;

// One row of the file. A row without functions is a label line, written as
// it stands and skipped when read; a row with them writes and reads all of
// its lines, its label (when it has one) among them.
struct Row {
    const char* label = nullptr;
    void (*write)(Writing&) = nullptr;
    void (*read)(Reading&) = nullptr;
    int lines = 1;
};

// The file's rows in order: the reader relies on the position of each line,
// the check of a file's labels on this table alone.
constexpr Row kRows[] = {
    {.label = "PrefsVersion"},
    {.write = [](Writing& w) { w.Put(w.app.PrefVersion); },
     .read = [](Reading& r) { r.version = NumberIn(r.Next()).value_or(r.version); }},
    {.label = "Ref Length"},
    {.write = [](Writing& w) { w.Put(FormatLength(w.app.Longueur)); },
     .read =
         [](Reading& r) {
             Take(r.app.Longueur, LengthIn(r.Next()));
             r.app.Scale = r.app.Longueur / 500;
         }},
    {.label = "Units"},
    {.write = [](Writing& w) { w.Put(w.app.Unit); }, .read = [](Reading& r) { Take(r.app.Unit, NumberIn(r.Next())); }},
    {.label = "Langage"},
    {.write = [](Writing& w) { w.Put(RiravBasic::Langage); },
     .read = [](Reading& r) { Take(RiravBasic::Langage, NumberIn(r.Next())); }},
    {.label = "Orientation"},
    {.write = [](Writing& w) { w.Put(w.app.Orientation); },
     .read = [](Reading& r) { Take(r.app.Orientation, NumberIn(r.Next())); }},
    {.label = "Old MW position"},
    {.write = [](Writing& w) { w.Put(w.mainWindowTop); },
     .read =
         [](Reading& r) {
             if (const std::optional<int> top = NumberIn(r.Next()))
                 r.app.MWTop = std::max(100, *top);
         }},
    {.write = [](Writing& w) { w.Put(w.mainWindowLeft); },
     .read =
         [](Reading& r) {
             if (const std::optional<int> left = NumberIn(r.Next()))
                 r.app.MWLeft = std::max(r.toolsPaletteWidth, *left);
         }},
    {.label = "NbrRecents"},
    // The count of recent paths, just before them.
    {.write = [](Writing& w) { w.Put(OpenRecentModule_200::NbrRecents); },
     .read = [](Reading& r) { r.recentCount = NumberIn(r.Next()).value_or(0); }},
    {.write =
         [](Writing& w) {
             // The list takes no path with a line break, so each stays one line.
             for (const QString& recent : OpenRecentModule_200::FilePathName) {
                 w.Put(recent);
                 platform::YieldPoint();
             }
         },
     .read =
         [](Reading& r) {
             OpenRecentModule_200::InitRecents();
             for (int i = 0; i < r.recentCount; ++i) {
                 // The list holds absolute paths; any other line (edited by
                 // hand, synced from another system) names no file that can
                 // be found.
                 const QString line = r.Next();
                 if (QDir::isAbsolutePath(line))
                     OpenRecentModule_200::AddRecent(line);
                 platform::YieldPoint();
             }
         },
     .lines = kOnePerRecent},
    {.write = [](Writing& w) { w.Put(OpenRecentModule_200::IndexDefaultRecent); },
     .read =
         [](Reading& r) {
             Take(OpenRecentModule_200::IndexDefaultRecent, NumberIn(r.Next()));
             OpenRecentModule_200::UnCheckRecentsMenus();
         }},
    {.label = kCheckAtStartLabel,
     .write = [](Writing& w) { WriteCheckStartLines(w.app, w.out); },
     .read = [](Reading& r) { ReadCheckStartLines(r.app, r.in); },
     .lines = 2},
    // Only the value 1 turns the automatic language on. Anything else, a line
    // missing at the end of a file cut short among them, keeps the language
    // of its line: a flag left on by start-up would give that language up at
    // the next start, once the file was written back with the flag.
    {.write = [](Writing& w) { w.Put(AutoLangModule::Automatic ? "1" : "0"); },
     .read =
         [](Reading& r) {
             if (r.version <= 2)
                 return;
             AutoLangModule::Automatic = platform::Val(r.Next()) == 1.0;
             if (AutoLangModule::Automatic)
                 RiravBasic::Langage = platform::Int(platform::Val(AutoLangModule::kAutoLangage()));
         }},
};

constexpr int FirstPathLine()
{
    int line = 0;
    for (const Row& row : kRows) {
        if (row.lines == kOnePerRecent)
            return line;
        line += row.lines;
    }
    return line;
}
constexpr int kFirstPathLine = FirstPathLine();

// The lines of a preferences file, perhaps cut short: its first label; every
// label before the recent paths where the file still has that line; every
// label after them, once the count of paths is known, at its place or not at
// all (the file ends before); and at least as many paths as the count says
// when the file ends before its next label.
bool IsPreferencesFile(const QStringList& lines)
{
    if (lines.isEmpty())
        return false;
    const qsizetype countLine = kFirstPathLine - 1;  // the count stands just before the paths
    const qsizetype count = std::max(0, NumberIn(lines.value(countLine)).value_or(0));
    qsizetype at = 0;  // the line the row starts on
    for (const Row& row : kRows) {
        if (row.label && at < kFirstPathLine) {
            if (at < lines.size() && lines.at(at).trimmed() != QLatin1String(row.label))
                return false;
        } else if (row.label) {
            for (qsizetype i = kFirstPathLine; i < lines.size(); ++i)
                if (lines.at(i).trimmed() == QLatin1String(row.label)) {
                    if (i != at)
                        return false;
                    break;
                }
        }
        at += row.lines == kOnePerRecent ? count : row.lines;
    }
    return lines.size() <= countLine || lines.size() >= kFirstPathLine + count;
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

// Reads the lines positionally into app.
void ReadLines(AppShared& app, PrefsLineReader& reader, int toolsPaletteWidth)
{
    Reading reading{app, reader, toolsPaletteWidth, app.PrefVersion};
    for (const Row& row : kRows) {
        if (row.read)
            row.read(reading);
        else
            reader.ReadLine();
    }
}

void WriteLines(const AppShared& app, QTextStream& out, int mainWindowTop, int mainWindowLeft)
{
    Writing writing{app, out, mainWindowTop, mainWindowLeft};
    for (const Row& row : kRows) {
        if (row.write)
            row.write(writing);
        else
            writing.Put(row.label);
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
        WriteLines(app, out, mainWindowTop, mainWindowLeft);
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
