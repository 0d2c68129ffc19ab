// Opening and cropping a picture at the 100-megapixel cap stays within 1.5 GB,
// whatever its kind. Each file is opened in a child process of this program,
// which reports its own high-water mark; the figures are in bench/.
#include "engine/OpenSaveSharePict.h"
#include "support/PictureFiles.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"
#include "support/FakeMainWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

using picturefiles::Fading;

constexpr char kChildFlag[] = "--open-and-crop";
constexpr qint64 kBoundKB = qint64(1536) * 1024;

qint64 HighWaterMarkKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child: opens the file, validates the crop, and prints whether it did
// and its high-water mark.
int OpenAndCrop(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir temp;
    fixture::UseOwnTempFolder(temp);
    FakeMainWindow window;
    FakeDocumentServices document;
    OpenSaveSharePict::StartUp(&window);
    OpenSaveSharePict::SetDocumentServices(&document);
    OpenSaveSharePict::ShowAndCrop(QFileInfo(QString::fromLocal8Bit(argv[2])));
    const bool cropping = OpenSaveSharePict::ModeCropping;
    if (cropping)
        OpenSaveSharePict::GetCroppedPicture();
    std::printf("cropped %d\npeak %lld\n", cropping && OpenSaveSharePict::PictureInMemory ? 1 : 0,
                HighWaterMarkKB());
    return 0;
}


using Maker = std::function<QImage()>;

} // namespace
Q_DECLARE_METATYPE(Maker)

class TestOpenMemory : public QObject {
    Q_OBJECT
private slots:
    void withinTheBound_data();
    void withinTheBound();

private:
    QTemporaryDir files_;
};

void TestOpenMemory::withinTheBound_data()
{
    QTest::addColumn<Maker>("picture");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("RGBA PNG, 10000 x 10000")
        << Maker([] { return Fading(10000, 10000, QImage::Format_ARGB32); }) << QByteArray("png");
    QTest::newRow("16-bit RGBA PNG, 7000 x 7000")
        << Maker([] { return Fading(7000, 7000, QImage::Format_RGBA64); }) << QByteArray("png");
    QTest::newRow("palette PNG with transparency, 10000 x 10000")
        << Maker([] { return Fading(10000, 10000, QImage::Format_ARGB32).convertToFormat(QImage::Format_Indexed8); })
        << QByteArray("png");
}

void TestOpenMemory::withinTheBound()
{
    QFETCH(Maker, picture);
    QFETCH(QByteArray, format);
    const QString path = files_.filePath(QStringLiteral("picture.") + QString::fromLatin1(format));
    QImageWriter writer(path, format);
    writer.setQuality(80); // zlib's fastest level: the file is made in a fraction of the time
    QVERIFY(writer.write(picture()));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildFlag), path});
    QVERIFY(child.waitForFinished(60000));
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.value(0), QByteArray("cropped 1"));
    const qint64 peakKB = lines.value(1).mid(5).toLongLong();
    QVERIFY2(peakKB > 0 && peakKB < kBoundKB, qPrintable(QStringLiteral("%1 MB").arg(peakKB / 1024)));
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], kChildFlag) == 0)
        return OpenAndCrop(argc, argv);
    QGuiApplication application(argc, argv);
    TestOpenMemory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openmemory.moc"
