/*
 * Runs one piece of work as a short-lived process and sends its result over standard output as raw
 * bytes. RunChild checks the arguments and sets the alarm before it calls work. The work may
 * announce its size through a callback; its answer then goes out as a ChildMessage followed, if
 * there is a picture, by the rows from top to bottom. The exit code is 2 for bad arguments, 1 when
 * the output can't be opened or the answer can't be written, else 0.
 */
#include "HelperMain.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

// Both formats take 4 bytes a pixel, which the row size in writeAnswer relies on.
bool pictureFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// Flushes each message, so that an announcement leaves at once instead of waiting in the buffer
// until the work is over.
bool writeMessage(QFile& out, const ChildMessage& message)
{
    return out.write(reinterpret_cast<const char*>(&message), sizeof message) == sizeof message
        && out.flush();
}

// Writes the answer and the picture, when not null, to the standard output.
bool writeAnswer(QFile& out, const ChildAnswer& answer)
{
    const QImage& image = answer.image;
    // A picture in another format is left out: the header then goes alone, without size or format.
    const bool picture = !image.isNull() && pictureFormat(image.format());
    ChildMessage header;
    header.kind = quint32(ChildMessageKind::Answer);
    header.outcome = answer.outcome;
    header.reduction = answer.reduction;
    if (picture) {
        header.width = quint32(image.width());
        header.height = quint32(image.height());
        header.format = quint32(image.format());
    }
    if (!writeMessage(out, header))
        return false;
    const qint64 rowBytes = picture ? qint64(image.width()) * 4 : 0;
    for (int y = 0; picture && y < image.height(); ++y)
        if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) != rowBytes)
            return false;
    return out.flush();
}

} // namespace

int RunChild(int argc, char* argv[],
             const std::function<ChildAnswer(const QString& file, const AnnounceWork& announce)>& work)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    bool valid = false;
    const uint lifetime = arguments.size() == 4 && arguments[1] == QLatin1String("--lifetime")
        ? arguments[2].toUInt(&valid)
        : 0;
    // alarm(0) would set no alarm, so a zero lifetime is refused like an unreadable one.
    if (!valid || lifetime == 0)
        return 2;
    // SIGALRM's default action ends the process.
    std::signal(SIGALRM, SIG_DFL);
    alarm(lifetime);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const AnnounceWork announce = [&out](qint64 width, qint64 height) {
        ChildMessage message;
        message.kind = quint32(ChildMessageKind::Announce);
        message.width = quint32(qBound<qint64>(0, width, 0xFFFFFFFF));
        message.height = quint32(qBound<qint64>(0, height, 0xFFFFFFFF));
        writeMessage(out, message);
    };
    return writeAnswer(out, work(arguments[3], announce)) ? 0 : 1;
}

} // namespace platform
