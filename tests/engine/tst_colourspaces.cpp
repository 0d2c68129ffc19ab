// Pictures stored in other colour spaces than sRGB reach the canvas, and the
// icons, with the colours they show in a colour-managed viewer.
#include "engine/OpenSaveSharePict.h"
#include "engine/PicLoader.h"
#include "support/BuiltHelpers.h"
#include "support/EngineFixture.h"
#include "support/FakeDocumentServices.h"
#include "support/PictureFiles.h"

#include "appstate/AppShared.h"
#include "localisation/RiravBasic.h"

#include <QColorSpace>
#include <QDir>
#include <QImageReader>
#include <QTest>

using namespace picturefiles;
using Colours = QList<QRgb>;

namespace {

// A multiple of three, so that each stripe is exactly 100 columns wide.
constexpr int kSide = 300;
// The middle of each of the three stripes, at that picture size.
QList<QPoint> StripeMiddles(int side)
{
    // Points as far as possible from the stripe borders, where scaling and JPEG compression mix
    // colours: columns 50, 150 and 250 at a side of 300, and 85, 256 and 426 at 512.
    return {QPoint(side / 6, side / 2), QPoint(side / 2, side / 2), QPoint(side * 5 / 6, side / 2)};
}

// Red, green and blue stripes, side by side, in sRGB.
QImage Stripes()
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    // The tag is needed by InSpace: Qt converts nothing when the image has no valid colour space.
    image.setColorSpace(QColorSpace::SRgb);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int y = 0; y < kSide; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Integer division picks the stripe: columns 0 to 99 give 0, 100 to 199 give 1, 200 to 299
        // give 2.
        for (int x = 0; x < kSide; ++x)
            line[x] = colours[x * 3 / kSide];
    }
    return image;
}

const Colours kStripeColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

// Changes the stored numbers as well as the tag, so the picture still shows the same colours. A
// reader that ignored the profile would return the converted numbers, such as a red of about 219
// for Adobe RGB.
QImage InSpace(QImage image, QColorSpace::NamedColorSpace space)
{
    image.convertToColorSpace(space);
    return image;
}

QByteArray AdobeProfile() { return QColorSpace(QColorSpace::AdobeRgb).iccProfile(); }

// A profile whose header still says RGB but whose tags are garbage.
QByteArray Damaged(QByteArray profile)
{
    // The header of an ICC profile takes 128 bytes and the tag table follows it. The length does
    // not change, so the size written in the header still holds.
    for (qsizetype i = 128; i < profile.size(); ++i)
        profile[i] = char(0x5A);
    return profile;
}

// The file with the profile it embeds damaged where it lies.
QByteArray WithEmbeddedProfileDamaged(QByteArray file, const QByteArray& profile)
{
    const qsizetype at = file.indexOf(profile);
    // Stops the run, because an undamaged file would make the row test something else without
    // notice.
    if (at < 0)
        qFatal("the profile is not embedded as it is");
    // The replacement has the same length, so the sizes and offsets stored elsewhere in the file
    // stay valid.
    return file.replace(at, profile.size(), Damaged(profile));
}

// Allows 3 levels on each channel for rounding and compression; alpha is not compared.
bool Near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 3 && qAbs(qGreen(a) - qGreen(b)) <= 3
        && qAbs(qBlue(a) - qBlue(b)) <= 3;
}

// Each stripe's middle within 3 of the colour expected there.
void VerifyColours(const QImage& image, const Colours& expected)
{
    const QList<QPoint> points = StripeMiddles(image.width());
    for (int i = 0; i < points.size(); ++i) {
        const QRgb got = image.pixel(points[i]);
        // On failure this macro returns from the helper only: the test is marked as failed, but
        // its caller goes on.
        QVERIFY2(Near(got, expected[i]),
                 qPrintable(QStringLiteral("stripe %1: got %2, expected %3")
                                .arg(i)
                                .arg(got & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                                .arg(expected[i] & 0xFFFFFFu, 6, 16, QLatin1Char('0'))));
    }
}

} // namespace

// Both tests run over the same table of encoded files. The first checks the loader alone; the
// second takes the way a user does, from opening through cropping to the saved icons, so a profile
// lost or applied twice after loading shows up there. The window and the document services are
// shared by all rows, which is why the second test resets its state before saving.
class TestColourSpaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readInSrgb_data();
    void readInSrgb();
    void savedFamilyInSrgb_data() { readInSrgb_data(); }
    void savedFamilyInSrgb();

private:
    // files_ receives the pictures to open, out_ the saved icon families, one folder for each row.
    QTemporaryDir temp_, files_, out_;
    FakeMainWindow mw_;
    FakeDocumentServices doc_;
    QStringList messages_;
    // Numbers the output folders, so that a row cannot read an icon saved by an earlier one.
    int folders_ = 0;
};

void TestColourSpaces::initTestCase()
{
    UseBuiltHelpers();
    fixture::UseOwnTempFolder(temp_);
    RiravBasic::Langage = 0;
    RiravBasic::SetLangage();
    // The engine receives the addresses of the two fakes, so they are members and live as long as
    // the tests.
    OpenSaveSharePict::StartUp(&mw_);
    OpenSaveSharePict::SetDocumentServices(&doc_);
    fixture::RecordMessages(messages_);
}

void TestColourSpaces::readInSrgb_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Colours>("expected");

    const QImage stripes = Stripes();
    const QImage adobe = InSpace(stripes, QColorSpace::AdobeRgb);
    QTest::newRow("untagged JPEG") << "a.jpg" << Encode(stripes, "jpeg", 95) << "JPEG" << kStripeColours;
    QTest::newRow("Adobe RGB JPEG") << "a.jpg" << Encode(adobe, "jpeg", 95) << "JPEG" << kStripeColours;
    QTest::newRow("Adobe RGB PNG") << "a.png" << Encode(adobe, "png") << "PNG" << kStripeColours;
    QTest::newRow("Display P3 PNG")
        << "a.png" << Encode(InSpace(stripes, QColorSpace::DisplayP3), "png") << "PNG" << kStripeColours;
    // RGBX64 holds 16 bits a channel, which makes Qt write a PNG of that depth.
    QTest::newRow("16-bit Adobe RGB PNG")
        << "a.png" << Encode(adobe.convertToFormat(QImage::Format_RGBX64), "png") << "PNG" << kStripeColours;
    // Magick++ takes the pixels as they are and embeds the profile.
    QTest::newRow("Adobe RGB PSD")
        << "a.psd" << EncodeWithMagick(adobe, "PSD", AdobeProfile()) << "QuickTime" << kStripeColours;
    // The entry type ic07 stands for a 128 x 128 icon, so the picture is scaled to that size
    // before it is encoded. The points checked follow the image size and need no change.
    QTest::newRow("icon file of an Adobe RGB PNG")
        << "a.icns" << IcnsOf({{"ic07", Encode(adobe.scaled(128, 128), "png")}}) << "QuickTime"
        << kStripeColours;
    QTest::newRow("CMYK PSD") << "a.psd" << EncodeCmykWithMagick(stripes, "PSD") << "QuickTime"
                              << kStripeColours;

    // Grey 128 of gamma 1.8 is linear 0.289, which sRGB writes as 146.
    QImage grey(kSide, kSide, QImage::Format_Grayscale8);
    grey.fill(128);
    const QByteArray greyProfile = GreyProfile(1.8);
    // One entry for each of the three points, so that a uniform grey goes through the same check
    // as the stripes.
    const Colours lighterGrey(3, qRgb(146, 146, 146));
    QTest::newRow("grey JPEG of gamma 1.8")
        << "g.jpg" << JpegWithProfile(Encode(grey, "jpeg", 95), greyProfile) << "JPEG" << lighterGrey;
    QTest::newRow("grey PNG of gamma 1.8")
        << "g.png" << PngWithProfile(Encode(grey, "png"), greyProfile) << "PNG" << lighterGrey;
    QTest::newRow("16-bit grey PNG of gamma 1.8")
        << "g.png" << PngWithProfile(Encode(grey.convertToFormat(QImage::Format_Grayscale16), "png"), greyProfile)
        << "PNG" << lighterGrey;
    // Without a profile the grey must stay at 128; the next row differs only by its profile and
    // must give 146.
    QTest::newRow("untagged grey PSD")
        << "g.psd" << EncodeWithMagick(grey, "PSD") << "QuickTime" << Colours(3, qRgb(128, 128, 128));
    QTest::newRow("grey PSD of gamma 1.8")
        << "g.psd" << EncodeWithMagick(grey, "PSD", greyProfile) << "QuickTime" << lighterGrey;
    // Qt reads no profile over Lab: Magick++ converts through it. Grey 128
    // is lightness 50.2, which sRGB writes as 119.
    QTest::newRow("grey PSD of lightness")
        << "g.psd" << EncodeWithMagick(grey, "PSD", GreyProfile(1.0, "Lab ")) << "QuickTime"
        << Colours(3, qRgb(119, 119, 119));

    // A damaged profile leaves the colours as stored.
    QImage untagged = stripes;
    // Without a colour space Qt embeds no profile of its own, so the damaged one added afterwards
    // is the only one in the file.
    untagged.setColorSpace(QColorSpace());
    const QByteArray damaged = Damaged(AdobeProfile());
    QTest::newRow("JPEG with a damaged profile")
        << "d.jpg" << JpegWithProfile(Encode(untagged, "jpeg", 95), damaged) << "JPEG" << kStripeColours;
    // 200 bytes keep the 128-byte header and only 72 bytes after it, far less than the size the
    // header announces.
    QTest::newRow("JPEG with a cut profile")
        << "d.jpg" << JpegWithProfile(Encode(untagged, "jpeg", 95), AdobeProfile().left(200)) << "JPEG"
        << kStripeColours;
    QTest::newRow("PNG with a damaged profile")
        << "d.png" << PngWithProfile(Encode(untagged, "png"), damaged) << "PNG" << kStripeColours;
    QTest::newRow("PSD with a damaged profile")
        << "d.psd"
        << WithEmbeddedProfileDamaged(EncodeWithMagick(untagged, "PSD", AdobeProfile()), AdobeProfile())
        << "QuickTime" << kStripeColours;
    // Here the result tells whether the profile was used: 128 when it is ignored, 146 if its gamma
    // were still applied.
    QTest::newRow("grey PSD with a damaged profile")
        << "d.psd" << WithEmbeddedProfileDamaged(EncodeWithMagick(grey, "PSD", greyProfile), greyProfile)
        << "QuickTime" << Colours(3, qRgb(128, 128, 128));
}

void TestColourSpaces::readInSrgb()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(Colours, expected);
    // Rows may share a file name: each one writes its own bytes under that name before loading.
    const auto list = PicLoader::LoadPictures(QFileInfo(Write(files_.path(), name, bytes)));
    QVERIFY(list);
    QCOMPARE(list->type, kind);
    // The damaged profiles must not cost the picture either: each file still loads as exactly one.
    QCOMPARE(list->Count(), 1);
    VerifyColours(list->Get(0)->image(), expected);
}

// Opened, cropped and saved: the largest PNG icon and its JPEG carry the
// colours, untagged or tagged sRGB.
void TestColourSpaces::savedFamilyInSrgb()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(Colours, expected);
    using namespace OpenSaveSharePict;
    Init();
    ShowAndCrop(QFileInfo(Write(files_.path(), name, bytes)));
    // Opening the 300 x 300 or smaller picture must leave the engine in cropping mode, since the
    // next call takes the picture out of the crop.
    QVERIFY(ModeCropping);
    GetCroppedPicture();
    doc_.reset();
    PictFileShortName = QStringLiteral("photo");
    const QString folder = out_.filePath(QString::number(++folders_));
    QVERIFY(QDir().mkpath(folder));
    // Set after the reset of the fake services, so that saving finds the folder of this row as the
    // answer.
    doc_.folderAnswer = folder;
    QVERIFY(SaveIncones());
    // Returns a null image when the file cannot be read or is tagged with a space other than sRGB.
    // The size comparison then fails before any colour is looked at.
    const auto icon = [&folder](const char* name) {
        QImageReader reader(QDir(folder).filePath(QLatin1String(name)));
        const QImage image = reader.read();
        if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
            return QImage();
        return image;
    };
    const QImage png = icon("photo_512x512.png");
    QCOMPARE(png.size(), QSize(512, 512));
    VerifyColours(png, expected);
    // The JPEG encoder adds its own small error: compared with the PNG.
    const QImage jpeg = icon("Icon512.jpg");
    QCOMPARE(jpeg.size(), QSize(512, 512));
    Colours pngColours;
    for (const QPoint& point : StripeMiddles(512))
        pngColours << png.pixel(point);
    // The PNG was itself checked to within 3 levels, so the JPEG may be up to 6 away from the
    // colours of the table.
    VerifyColours(jpeg, pngColours);
}

QTEST_MAIN(TestColourSpaces)
#include "tst_colourspaces.moc"
