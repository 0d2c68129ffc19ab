#include "ChildPicture.h"

#include "OpenCancel.h"
#include "PictureFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtDebug>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// How often the wait looks at the helper's time and at the user's Cancel.
constexpr int kPollMs = 20;
// A helper that sleeps or waits is stopped after that many times its budget
// on the clock: a busy machine slows a helper down, but not that much.
constexpr int kWallCeilingFactor = 3;
// The helper's memory (its data: heap and private mappings). While it
// decodes the program holds little more than its windows: the whole open
// stays within 1.5 GB.
constexpr qint64 kHelperMemoryBytes = qint64(1200) << 20;

bool pictureFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

qint64 wallCeilingMs(qint64 cpuBudgetMs)
{
    return cpuBudgetMs * kWallCeilingFactor;
}

// The CPU time the process has spent, its reaped children's included; -1
// when it cannot be read.
qint64 cpuTimeMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the command's name, in parentheses: state, then fields 4 on;
    // utime, stime, cutime and cstime are fields 14 to 17.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 15)
        return -1;
    qint64 ticks = 0;
    for (int field = 11; field <= 14; ++field)
        ticks += fields[field].toLongLong();
    static const long perSecond = sysconf(_SC_CLK_TCK);
    return ticks * 1000 / (perSecond > 0 ? perSecond : 100);
}

// Watches one run: its budget of CPU time, its ceiling on the clock, the
// user's Cancel.
class Watch {
public:
    Watch(pid_t pid, qint64 cpuBudgetMs) : pid_(pid), budgetMs_(cpuBudgetMs)
    {
        clock_.start();
    }

    // The helper announced more work: its budget grows, in the system's
    // limit of its CPU time too.
    void raiseBudget(qint64 cpuBudgetMs)
    {
        if (cpuBudgetMs <= budgetMs_)
            return;
        budgetMs_ = cpuBudgetMs;
        const rlim_t seconds = rlim_t(std::ceil(double(budgetMs_) / 1000.0)) + 1;
        const rlimit limit{seconds, seconds + 1};
        prlimit(pid_, RLIMIT_CPU, &limit, nullptr);
    }

    // Whether the helper may go on; after false, status() says why not.
    // Looked at every kPollMs at most, however often asked.
    bool keepGoing()
    {
        if (clock_.elapsed() - lastLookMs_ < kPollMs && lastLookMs_ > 0)
            return true;
        lastLookMs_ = clock_.elapsed();
        if (OpenCancelled()) {
            status_ = ChildPicture::Status::Cancelled;
            return false;
        }
        const qint64 spent = cpuTimeMs(pid_);
        if (spent > budgetMs_ || clock_.elapsed() > wallCeilingMs(budgetMs_))
            return false;
        return true;
    }

    ChildPicture::Status status() const { return status_; }

private:
    pid_t pid_;
    qint64 budgetMs_;
    QElapsedTimer clock_;
    qint64 lastLookMs_ = 0;
    ChildPicture::Status status_ = ChildPicture::Status::Failed;
};

// Reads exactly size bytes of the helper's output while the watch lets it go on.
bool readExactly(QProcess& child, char* data, qint64 size, Watch& watch)
{
    while (size > 0) {
        const qint64 got = child.read(data, size);
        if (got < 0)
            return false;
        data += got;
        size -= got;
        if (size == 0)
            return true;
        if (!watch.keepGoing())
            return false;
        if (!child.waitForReadyRead(kPollMs) && child.state() == QProcess::NotRunning
            && child.bytesAvailable() == 0)
            return false;
    }
    return true;
}

bool waitForEnd(QProcess& child, Watch& watch)
{
    while (!child.waitForFinished(kPollMs)) {
        if (child.state() == QProcess::NotRunning)
            return true;
        if (!watch.keepGoing())
            return false;
    }
    return true;
}

// The messages up to the answer; the budget grows with what is announced.
bool readAnswerHeader(QProcess& child, const HelperJob& job, Watch& watch, ChildMessage& answer)
{
    for (;;) {
        ChildMessage message;
        if (!readExactly(child, reinterpret_cast<char*>(&message), sizeof message, watch))
            return false;
        if (message.kind == quint32(ChildMessageKind::Answer)) {
            answer = message;
            return true;
        }
        if (message.kind != quint32(ChildMessageKind::Announce))
            return false;
        if (job.budgetForAnnounced && PictureSizeAllowed(message.width, message.height))
            watch.raiseBudget(job.budgetForAnnounced(qint64(message.width) * message.height));
    }
}

// The picture that follows the answer's header.
bool readPicture(QProcess& child, const ChildMessage& answer, Watch& watch, QImage& out)
{
    if (answer.width == 0 && answer.height == 0)
        return true;
    if (!PictureSizeAllowed(answer.width, answer.height) || !pictureFormat(answer.format))
        return false;
    QImage image(int(answer.width), int(answer.height), QImage::Format(answer.format));
    if (image.isNull())
        return false;
    const qint64 rowBytes = qint64(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        if (!readExactly(child, reinterpret_cast<char*>(image.scanLine(y)), rowBytes, watch))
            return false;
    out = std::move(image);
    return true;
}

// The helper's environment: its temporary files, ImageMagick's pixel cache
// among them, go into its own folder.
QProcessEnvironment helperEnvironment(const QString& folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder);
    environment.insert(QStringLiteral("MAGICK_TEMPORARY_PATH"), folder);
    // Threads that wait spin otherwise, and spinning counts as CPU time.
    environment.insert(QStringLiteral("OMP_WAIT_POLICY"), QStringLiteral("PASSIVE"));
    return environment;
}

// The helpers' folders are named after the program that made them.
const char kFolderPrefix[] = "tamblorin-helper-";

// Whether path is a real folder of this user's, not a link to one: the
// temporary folder is shared, and a link there must never lead the removal
// into someone's files.
bool ownRealFolder(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::getuid();
}

// Removes the helpers' folders that a program which ended without removing
// them left behind (it was killed while a helper worked).
void removeFoldersOfEndedPrograms(const QDir& temp)
{
    const QString prefix = QLatin1String(kFolderPrefix);
    const QStringList names =
        temp.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        bool number = false;
        const qint64 owner = name.mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&number);
        const QString path = temp.filePath(name);
        if (number && owner > 0 && ::kill(pid_t(owner), 0) != 0 && errno == ESRCH && ownRealFolder(path))
            QDir(path).removeRecursively();
    }
}

// Kills the helper's process group, whatever its members are doing.
void killGroup(qint64 pid)
{
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
}

ChildPicture runHelper(const HelperJob& job)
{
    ChildPicture result;
    // Never looked for along the PATH.
    const QFileInfo file(job.program);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        result.status = ChildPicture::Status::NotStarted;
        return result;
    }
    const QDir temp(QDir::tempPath());
    removeFoldersOfEndedPrograms(temp);
    QTemporaryDir folder(
        temp.filePath(QLatin1String(kFolderPrefix) + QString::number(getpid()) + QStringLiteral("-XXXXXX")));
    if (!folder.isValid()) {
        result.status = ChildPicture::Status::NotStarted;
        return result;
    }

    // It may live as long as the largest budget this run can reach, then it
    // ends itself, should it outlive our watch.
    const qint64 largestBudgetMs =
        job.budgetForAnnounced ? qMax(job.cpuBudgetMs, job.budgetForAnnounced(kMaxPicturePixels))
                               : job.cpuBudgetMs;
    const qint64 lifetimeSeconds = wallCeilingMs(largestBudgetMs) / 1000 + 2;
    const rlim_t cpuSeconds = rlim_t(std::ceil(double(job.cpuBudgetMs) / 1000.0)) + 1;

    QProcess child;
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.setProcessEnvironment(helperEnvironment(folder.path()));
    // A group of its own, so that whatever it starts is stopped with it; it
    // is killed when the thread that started it ends, however that ends, and
    // a parent gone before it could ask for that ends it at once. The system
    // bounds its memory and, should our watch fail, its CPU time.
    const pid_t parent = getpid();
    child.setChildProcessModifier([parent, cpuSeconds] {
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const rlimit memory{rlim_t(kHelperMemoryBytes), rlim_t(kHelperMemoryBytes)};
        setrlimit(RLIMIT_DATA, &memory);
        const rlimit cpu{cpuSeconds, cpuSeconds + 1};
        setrlimit(RLIMIT_CPU, &cpu);
    });
    child.start(job.program,
                {QStringLiteral("--lifetime"), QString::number(lifetimeSeconds),
                 QFileInfo(job.file).absoluteFilePath()},
                QIODevice::ReadOnly);
    // Never left running, nor unreaped, nor its folder left, whatever happens below.
    qint64 pid = 0;
    const auto stop = qScopeGuard([&child, &folder, &pid] {
        killGroup(pid);
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(-1);
        }
        killGroup(pid);
        folder.remove();
    });
    if (!child.waitForStarted(int(wallCeilingMs(job.cpuBudgetMs)))) {
        if (child.error() == QProcess::FailedToStart)
            result.status = ChildPicture::Status::NotStarted;
        return result;
    }
    pid = child.processId();

    Watch watch(pid_t(pid), job.cpuBudgetMs);
    ChildMessage answer;
    QImage image;
    if (!readAnswerHeader(child, job, watch, answer) || !readPicture(child, answer, watch, image)
        || !waitForEnd(child, watch)) {
        result.status = watch.status();
        return result;
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return result;
    result.status = ChildPicture::Status::Done;
    result.outcome = answer.outcome;
    result.image = std::move(image);
    result.reduction = qMax(answer.reduction, 1u);
    return result;
}

} // namespace

qint64 HelperBudgetMs(double msPerMegapixel, qint64 pixels)
{
    return kHelperBaseBudgetMs
        + qint64(std::ceil(kBudgetHeadroom * msPerMegapixel * double(qMax<qint64>(pixels, 0)) / 1e6));
}

ChildPicture RunHelper(const HelperJob& job)
{
    ChildPicture result = runHelper(job);
    if (result.status == ChildPicture::Status::NotStarted)
        qWarning().noquote() << job.role << job.program << "cannot be started:" << job.lost;
    return result;
}

QString HelperProgram(const QString& set, const QString& name)
{
    if (!set.isEmpty() || !QCoreApplication::instance())
        return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace platform
