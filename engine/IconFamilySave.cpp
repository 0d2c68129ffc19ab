// The icon family: the working picture and mask scaled to 14 sizes, written
// into a folder the user chooses as PNG files with transparency and as JPEG
// pairs (the picture, and the mask as a plain picture).
#include "engine/DocumentServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/Resample.h"

#include "app/base/AppShared.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"

#include <QColorSpace>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryFile>
#include <array>
#include <map>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace OpenSaveSharePict {
namespace {

constexpr std::array<int, 14> kSizes = {512, 256, 128, 114, 96, 72, 64, 58, 57, 50, 48, 32, 29, 16};
// zlib's fastest level: the icons are small and a save must feel instant.
constexpr int kPngCompression = 1;
// The longest file name the file systems here take, in bytes.
constexpr int kMaxNameBytes = 255;

constexpr QFileDevice::Permissions kIconPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Set when a file of the running save could not be written.
bool fileFailed = false;

// Raised for a JPEG name that cannot be made in the folder: it ends the save.
class UnresolvableFile : public std::runtime_error {
public:
    UnresolvableFile() : std::runtime_error("icon file cannot be made in the folder") {}
};

QString PngName(int n, const QString& base)
{
    switch (n) {
    case 114: return base + QStringLiteral("@2x.png");
    case 72: return base + QStringLiteral("-72.png");
    case 58: return base + QStringLiteral("-Small@2x.png");
    case 57: return base + QStringLiteral(".png");
    case 50: return base + QStringLiteral("-Small-50.png");
    case 29: return base + QStringLiteral("-Small.png");
    default: return base + QStringLiteral("_%1x%1.png").arg(n);
    }
}

// The file of that name directly inside the folder; nothing when the name
// cannot be one file name there (a separator or NUL would lead elsewhere).
std::optional<QFileInfo> Resolve(const QFileInfo& folder, const QString& name)
{
    if (!folder.isDir() || name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0'))
        || QFile::encodeName(name).size() > kMaxNameBytes)
        return std::nullopt;
    return QFileInfo(QDir(folder.absoluteFilePath()).filePath(name));
}

// Whether the file may be written: a new file always; an existing one while
// StillCare holds only after the overwrite question, whose answer sets
// StillCare and, for No, Abort.
bool MayWrite(const QFileInfo& file)
{
    if (!file.exists() || !StillCare)
        return true;
    DocumentServices::OverWriteQuestion question;
    question.STQuesion = RiravMask::StrTheFile + file.fileName() + RiravMask::StrAlreadyExist;
    question.CBStopAsking = !StillCare;
    question.Yes = false;
    Doc().DlgAskOverWrite(question);
    StillCare = !question.CBStopAsking;
    if (!question.Yes)
        Abort = !StillCare;
    return question.Yes;
}

// Writes into a temporary file beside the icon and renames it over the icon
// only when everything was written, so that a failed write never leaves a
// half-written file under the icon's name (nor waits for the disk: the
// family is 42 small files).
bool WriteImage(const QImage& image, const QString& path, const char* format, int compression)
{
    const QFileInfo target(path);
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    QImageWriter writer(&file, format);
    if (compression >= 0)
        writer.setCompression(compression);
    if (!writer.write(image) || !file.flush())
        return false;
    file.close();
    // An icon is readable by all, as a replaced one was before.
    file.setPermissions(target.exists() ? target.permissions() : kIconPermissions);
    if (file.error() != QFileDevice::NoError
        || std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

void WriteCounted(QImage image, const QFileInfo& file, const char* format, int compression = -1)
{
    // No icon carries the colour profile of the file it came from.
    image.setColorSpace(QColorSpace());
    if (WriteImage(image, file.absoluteFilePath(), format, compression)) {
        ++NbrSauvegardes;
        return;
    }
    fileFailed = true;
    platform::MsgBox(QStringLiteral("Save Failed ! (") + file.fileName() + QStringLiteral(")."));
}

// The working picture and mask at one size. While a save runs, both series
// share each size's pictures instead of scaling them twice.
struct ScaledPair {
    QImage picture, mask;
};
std::map<int, ScaledPair>* scaledDuringSave = nullptr;

ScaledPair ScaledAt(int n)
{
    if (scaledDuringSave) {
        if (const auto found = scaledDuringSave->find(n); found != scaledDuringSave->end())
            return found->second;
    }
    const platform::Picture& picture = platform::Deref(CurrentPicture, "no working picture");
    const platform::Picture& mask = platform::Deref(CurrentMask, "no working mask");
    ScaledPair pair{detail::Resampled(picture, picture.image().rect(), n, n)->image(),
                    detail::Resampled(mask, mask.image().rect(), n, n)->image()};
    if (scaledDuringSave)
        scaledDuringSave->emplace(n, pair);
    return pair;
}

class ScaledCache {
public:
    ScaledCache() { scaledDuringSave = &sizes_; }
    ~ScaledCache() { scaledDuringSave = nullptr; }
    ScaledCache(const ScaledCache&) = delete;
    ScaledCache& operator=(const ScaledCache&) = delete;

private:
    std::map<int, ScaledPair> sizes_;
};

void HandleJpeg(const QImage& image, const QFileInfo& folder, const QString& name)
{
    const std::optional<QFileInfo> file = Resolve(folder, name);
    if (!file)
        throw UnresolvableFile();
    if (MayWrite(*file))
        WriteCounted(image, *file, "jpeg");
}

} // namespace

void SavePNG(int size, const QString& name, const QFileInfo& folder)
{
    if (Abort)
        return;
    const ScaledPair scaled = ScaledAt(size);
    platform::Picture icon(scaled.picture);
    icon.setMask(scaled.mask);
    const std::optional<QFileInfo> file = Resolve(folder, PngName(size, name));
    if (!file) {
        fileFailed = true;
        return;
    }
    if (MayWrite(*file))
        WriteCounted(icon.composite(), *file, "png", kPngCompression);
}

void SaveJPG(int size, const QString& /*name: the JPEG names are fixed*/, const QFileInfo& folder)
{
    if (Abort)
        return;
    const ScaledPair scaled = ScaledAt(size);
    HandleJpeg(scaled.picture, folder, QStringLiteral("Icon%1.jpg").arg(size));
    if (Abort)
        return;
    HandleJpeg(scaled.mask, folder, QStringLiteral("Icon%1Mask.jpg").arg(size));
}

bool SaveIncones()
{
    DocumentServices& doc = Doc();
    DocumentServices::GenericNameQuestion question;
    question.EFNameChoice = PictFileShortName;
    doc.AskForGenericName(question);
    if (!question.IsOk)
        return false;
    GenericName = question.EFNameChoice.isEmpty() ? PictFileShortName : question.EFNameChoice;
    const QString folderPath = doc.SelectFolder();
    if (folderPath.isEmpty())
        return false;
    const QFileInfo folder(folderPath);

    NbrSauvegardes = 0;
    fileFailed = false;
    const ScaledCache cache;
    try {
        StillCare = true;
        Abort = false;
        for (int n : kSizes)
            SavePNG(n, GenericName, folder);
        StillCare = true;
        Abort = false;
        for (int n : kSizes)
            SaveJPG(n, GenericName, folder);
        platform::MsgBox(QString::number(NbrSauvegardes)
                         + QStringLiteral(" icones ont été sauvegarées dans le dossier:")
                         + QLatin1Char('\n') + folder.absoluteFilePath() + QLatin1Char('.'));
        // A family with a missing file is not saved: the changes stay marked.
        if (fileFailed)
            return false;
        App().SomeThingHasChanged = false;
        UpdateMW();
        StoreForUndo();
        return true;
    } catch (...) {
        // What was written stays; the work is still unsaved.
        return false;
    }
}

} // namespace OpenSaveSharePict
