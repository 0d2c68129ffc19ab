// The icon family: the working picture and mask scaled to 14 sizes, written
// into a folder the user chooses as PNG files with transparency and as JPEG
// pairs (the picture, and the mask as a plain picture).
#include "engine/DocumentServices.h"
#include "engine/OpenSaveSharePict.h"
#include "engine/Resample.h"

#include "appstate/AppShared.h"
#include "localisation/RiravMask.h"
#include "platform/core/MessageBox.h"
#include "platform/core/NilObjectException.h"

#include <QColorSpace>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryFile>
#include <array>
#include <new>
#include <cstdio>
#include <optional>
#include <utility>
#include <unistd.h>

namespace OpenSaveSharePict {
namespace {

constexpr std::array<int, 14> kSizes = {512, 256, 128, 114, 96, 72, 64, 58, 57, 50, 48, 32, 29, 16};
// zlib's fastest level, which Qt's PNG writer takes as a quality: level
// (100 - quality) * 9 / 91. Its compression setting would store the rows
// uncompressed. The icons are small and a save must feel instant.
constexpr int kPngQuality = 89;
// The longest file name, in bytes, when the file system does not tell.
constexpr long kDefaultMaxNameBytes = 255;

constexpr QFileDevice::Permissions kIconPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Tells the user which file or folder failed; the save ends there.
void Fail(const QString& name)
{
    platform::MsgBox(QStringLiteral("Save Failed ! (") + name + QStringLiteral(")."));
}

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
    if (!folder.isDir() || name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(u'\0')))
        return std::nullopt;
    const long limit = ::pathconf(QFile::encodeName(folder.absoluteFilePath()).constData(), _PC_NAME_MAX);
    if (QFile::encodeName(name).size() > (limit > 0 ? limit : kDefaultMaxNameBytes))
        return std::nullopt;
    return QFileInfo(QDir(folder.absoluteFilePath()).filePath(name));
}

// The folder can take the family: it exists, is a folder and may be written.
bool IsWritableFolder(const QFileInfo& folder)
{
    return folder.isDir() && ::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) == 0;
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

// Writes into a temporary file of a short name in the icon's folder and
// renames it over the icon only when everything was written, so that a failed
// write never leaves a half-written file under the icon's name and every name
// the file system takes can be written (nor waits for the disk: the family is
// 42 small files). The temporary file goes with the object on any failure.
bool WriteImage(const QImage& image, const QString& path, const char* format, int quality)
{
    const QFileInfo target(path);
    QTemporaryFile file(QDir(target.absolutePath()).filePath(QStringLiteral(".tmbXXXXXX")));
    if (!file.open())
        return false;
    QImageWriter writer(&file, format);
    if (quality >= 0)
        writer.setQuality(quality);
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

// False when the file could not be written.
bool WriteCounted(QImage image, const QFileInfo& file, const char* format, int quality = -1)
{
    // No icon carries the colour profile of the file it came from.
    image.setColorSpace(QColorSpace());
    if (WriteImage(image, file.absoluteFilePath(), format, quality)) {
        ++NbrSauvegardes;
        return true;
    }
    Fail(file.fileName());
    return false;
}

QString PictureJpegName(int n) { return QStringLiteral("Icon%1.jpg").arg(n); }
QString MaskJpegName(int n) { return QStringLiteral("Icon%1Mask.jpg").arg(n); }

// One file of either series: asked about when it exists, written when allowed.
// False when it failed.
bool HandleFile(const QImage& image, const QFileInfo& folder, const QString& name, const char* format,
                int quality = -1)
{
    if (Abort)
        return true;
    const std::optional<QFileInfo> file = Resolve(folder, name);
    if (!file) {
        Fail(name);
        return false;
    }
    return !MayWrite(*file) || WriteCounted(image, *file, format, quality);
}

// Whether the folder can take every file of the family; when not, the one
// message names the folder or the first name that cannot be made.
bool FamilyCanBeMade(const QFileInfo& folder, const QString& base)
{
    if (!IsWritableFolder(folder)) {
        Fail(folder.absoluteFilePath());
        return false;
    }
    QStringList names;
    for (int n : kSizes)
        names << PngName(n, base);
    for (int n : kSizes)
        names << PictureJpegName(n) << MaskJpegName(n);
    for (const QString& name : names) {
        if (!Resolve(folder, name)) {
            Fail(name);
            return false;
        }
    }
    return true;
}

void ShowCount(const QFileInfo& folder)
{
    platform::MsgBox(QString::number(NbrSauvegardes) + QStringLiteral(" icones ont été sauvegarées dans le dossier:")
                     + QLatin1Char('\n') + folder.absoluteFilePath() + QLatin1Char('.'));
}

} // namespace

const ScaledIcon& ScaledIcons::At(int size)
{
    if (const auto found = sizes_.find(size); found != sizes_.end())
        return found->second;
    const platform::Picture& picture = platform::Deref(CurrentPicture, "no working picture");
    const platform::Picture& mask = platform::Deref(CurrentMask, "no working mask");
    return sizes_
        .emplace(size, ScaledIcon{detail::Resampled(picture, picture.image().rect(), size, size)->image(),
                                  detail::Resampled(mask, mask.image().rect(), size, size)->image()})
        .first->second;
}

bool SavePNG(int size, const QString& name, const QFileInfo& folder, ScaledIcons& scaled)
{
    if (Abort)
        return true;
    const ScaledIcon& pictures = scaled.At(size);
    platform::Picture icon(pictures.picture);
    icon.setMask(pictures.mask);
    return HandleFile(icon.composite(), folder, PngName(size, name), "png", kPngQuality);
}

bool SaveJPG(int size, const QString& /*name: the JPEG names are fixed*/, const QFileInfo& folder,
             ScaledIcons& scaled)
{
    if (Abort)
        return true;
    const ScaledIcon& pictures = scaled.At(size);
    return HandleFile(pictures.picture, folder, PictureJpegName(size), "jpeg")
           && HandleFile(pictures.mask, folder, MaskJpegName(size), "jpeg");
}

namespace {

// The PNG series, then the JPEG series, each asking afresh; false at the
// first file that failed, after which nothing more is written.
bool SaveSeries(const QFileInfo& folder, const QString& base)
{
    ScaledIcons scaled;
    StillCare = true;
    Abort = false;
    for (int n : kSizes) {
        if (!SavePNG(n, base, folder, scaled))
            return false;
    }
    StillCare = true;
    Abort = false;
    for (int n : kSizes) {
        if (!SaveJPG(n, base, folder, scaled))
            return false;
    }
    return true;
}

} // namespace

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
    if (!FamilyCanBeMade(folder, GenericName))
        return false;
    bool written = false;
    try {
        written = SaveSeries(folder, GenericName);
    } catch (const platform::NilObjectException&) {
        // No working picture. What was written stays; the user learns that
        // the rest was not.
        Fail(folder.absoluteFilePath());
    } catch (const std::bad_alloc&) {
        // No memory for the pictures at some size: the same.
        Fail(folder.absoluteFilePath());
    }
    ShowCount(folder);
    // A family with a missing file is not saved: the changes stay marked.
    if (!written)
        return false;
    App().SomeThingHasChanged = false;
    UpdateMW();
    StoreForUndo();
    return true;
}

} // namespace OpenSaveSharePict
