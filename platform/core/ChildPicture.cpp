#include "ChildPicture.h"

#include "PictureFileReader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads exactly size bytes of the child's output before the deadline.
bool readExactly(QProcess& child, char* data, qint64 size, const QDeadlineTimer& deadline)
{
    while (size > 0) {
        const qint64 got = child.read(data, size);
        if (got < 0)
            return false;
        data += got;
        size -= got;
        if (size > 0 && !child.waitForReadyRead(int(deadline.remainingTime()))
            && child.bytesAvailable() == 0)
            return false;
    }
    return true;
}

bool pictureFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// Writes the outcome and the picture, when not null, to the standard output.
bool writeAnswer(quint32 outcome, const QImage& image)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return false;
    const bool picture = !image.isNull() && pictureFormat(image.format());
    const ChildPictureHeader header{outcome, picture ? quint32(image.width()) : 0,
                                    picture ? quint32(image.height()) : 0,
                                    picture ? quint32(image.format()) : 0};
    if (out.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header)
        return false;
    const qint64 rowBytes = picture ? qint64(image.width()) * 4 : 0;
    for (int y = 0; picture && y < image.height(); ++y)
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) != rowBytes)
            return false;
    return out.flush();
}

int deadlineForTests = 0;

} // namespace

void SetChildDeadlineForTests(int milliseconds)
{
    deadlineForTests = milliseconds;
}

int RunChild(int argc, char* argv[], const std::function<ChildAnswer(const QString& file)>& work)
{
    // SIGALRM's default action ends the process.
    std::signal(SIGALRM, SIG_DFL);
    alarm(kChildLifetimeSeconds);
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2)
        return 2;
    const ChildAnswer answer = work(arguments[1]);
    return writeAnswer(answer.outcome, answer.image) ? 0 : 1;
}

ChildPicture RunPictureChild(const QString& program, const QStringList& arguments)
{
    const QDeadlineTimer deadline(deadlineForTests > 0 ? deadlineForTests : kChildDeadlineMs);
    ChildPicture result;
    // Never looked for along the PATH.
    const QFileInfo file(program);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        result.status = ChildPicture::Status::NotStarted;
        return result;
    }
    QProcess child;
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    // The child is killed when this process ends, however it ends; a parent
    // gone before the child could ask for that ends it at once.
    const pid_t parent = getpid();
    child.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
    });
    child.start(program, arguments, QIODevice::ReadOnly);
    // Never left running, nor unreaped, whatever happens below.
    const auto stop = qScopeGuard([&child] {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(-1);
        }
    });
    if (!child.waitForStarted(int(deadline.remainingTime()))) {
        if (child.error() == QProcess::FailedToStart)
            result.status = ChildPicture::Status::NotStarted;
        return result;
    }

    ChildPictureHeader header{};
    if (!readExactly(child, reinterpret_cast<char*>(&header), sizeof header, deadline))
        return result;
    const bool picture = header.width != 0 || header.height != 0;
    if (picture) {
        if (!PictureSizeAllowed(header.width, header.height) || !pictureFormat(header.format))
            return result;
        QImage image(int(header.width), int(header.height), QImage::Format(header.format));
        if (image.isNull())
            return result;
        const qint64 rowBytes = qint64(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y)
            if (!readExactly(child, reinterpret_cast<char*>(image.scanLine(y)), rowBytes, deadline))
                return result;
        result.image = std::move(image);
    }
    if (!child.waitForFinished(int(deadline.remainingTime()))
        || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        result.image = QImage();
        return result;
    }
    result.status = ChildPicture::Status::Done;
    result.outcome = header.outcome;
    return result;
}

QString HelperProgram(const QString& set, const QString& name)
{
    if (!set.isEmpty() || !QCoreApplication::instance())
        return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace platform
