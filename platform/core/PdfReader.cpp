#include "PdfReader.h"

#include "PdfPageDrawing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QProcess>
#include <QScopeGuard>

namespace platform {

namespace {

QString& pageDrawerSet()
{
    static QString program;
    return program;
}

// The page drawer to run, or nothing when there is none.
QString pageDrawer()
{
    QString program = pageDrawerSet();
    if (program.isEmpty() && QCoreApplication::instance())
        program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tamblorin-pdfpage"));
    const QFileInfo file(program);
    return file.isAbsolute() && file.isFile() && file.isExecutable() ? program : QString();
}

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

enum class ChildDrawing { Drawn, Failed, NotStarted };

ChildDrawing drawInChild(const QString& program, const QString& path, int page, QImage& image)
{
    const QDeadlineTimer deadline(PdfReader::kPageDrawingDeadlineMs);
    QProcess child;
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    const int width = image.width();
    const int height = image.height();
    child.start(program,
                {path, QString::number(page), QString::number(width), QString::number(height)},
                QIODevice::ReadOnly);
    // Never left running, nor unreaped, whatever happens below.
    const auto stop = qScopeGuard([&child] {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(-1);
        }
    });
    if (!child.waitForStarted(int(deadline.remainingTime())))
        return child.error() == QProcess::FailedToStart ? ChildDrawing::NotStarted
                                                        : ChildDrawing::Failed;

    PdfPageHeader header{};
    if (!readExactly(child, reinterpret_cast<char*>(&header), sizeof header, deadline)
        || header.width != quint32(width) || header.height != quint32(height))
        return ChildDrawing::Failed;
    const qint64 rowBytes = qint64(width) * 4;
    for (int y = 0; y < height; ++y)
        if (!readExactly(child, reinterpret_cast<char*>(image.scanLine(y)), rowBytes, deadline))
            return ChildDrawing::Failed;
    if (!child.waitForFinished(int(deadline.remainingTime()))
        || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return ChildDrawing::Failed;
    return ChildDrawing::Drawn;
}

} // namespace

PdfReader::PdfReader(std::unique_ptr<QPdfDocument> document, const QString& path)
    : document_(std::move(document))
    , path_(path)
{
}

PdfReader::~PdfReader() = default;

std::unique_ptr<PdfReader> PdfReader::Open(const QString& path, bool* locked)
{
    auto document = std::make_unique<QPdfDocument>();
    const QPdfDocument::Error error = document->load(path);
    if (locked)
        *locked = error == QPdfDocument::Error::IncorrectPassword;
    if (error != QPdfDocument::Error::None)
        return nullptr;
    return std::unique_ptr<PdfReader>(new PdfReader(std::move(document), QFileInfo(path).absoluteFilePath()));
}

void PdfReader::SetPageDrawer(const QString& program)
{
    pageDrawerSet() = program;
}

int PdfReader::pageCount() const
{
    return document_->pageCount();
}

std::optional<QSizeF> PdfReader::cropBox(int page) const
{
    const QSizeF size = document_->pagePointSize(page);
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

bool PdfReader::drawPage(int page, Picture& target) const
{
    const QString program = pageDrawer();
    if (!program.isEmpty()) {
        const ChildDrawing drawn = drawInChild(program, path_, page, target.image());
        if (drawn != ChildDrawing::NotStarted)
            return drawn == ChildDrawing::Drawn;
    }
    DrawPdfPage(*document_, page, target.image());
    return true;
}

} // namespace platform
