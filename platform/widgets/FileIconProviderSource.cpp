/*
 * Turns the desktop's icon for an existing file into a family of square pictures at 128, 48, 32
 * and 16 pixels. Each size is rendered separately from the QIcon, then split into a mask picture
 * and a colour picture. Installing just registers the function; the icon work is done when it is
 * called.
 */
#include "FileIconProviderSource.h"

#include "platform/core/FileIconSource.h"

#include <QFileIconProvider>
#include <QIcon>
#include <QPainter>

namespace platform {

namespace {

// The icon at exactly size x size: a smaller rendition is scaled up, keeping
// its proportions, and centred on transparency.
QImage renderAt(const QIcon& icon, int size)
{
    const QImage drawn = icon.pixmap(QSize(size, size), 1.0).toImage();
    if (drawn.size() == QSize(size, size))
        return drawn.convertToFormat(QImage::Format_ARGB32);
    QImage out(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill must precede both the empty return and the
    // drawing.
    out.fill(Qt::transparent);
    if (drawn.isNull())
        return out;
    // A 32 x 16 rendition at size 48 becomes 48 x 24 and is drawn at (0, 12).
    const QImage fitted = drawn.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    return out;
}

IconFamilySize sizeOf(const QIcon& icon, int size)
{
    const PictureRef rendered = Picture::FromImage(renderAt(icon, size));
    IconFamilySize member;
    // Copy the mask out first: removeMask() changes the same picture that becomes data32.
    member.mask8 = std::make_shared<Picture>(rendered->mask().image());
    rendered->removeMask();
    member.data32 = rendered;
    return member;
}

std::shared_ptr<IconFamily> iconFamilyOf(const QFileInfo& item)
{
    if (!item.exists())
        return nullptr;
    const QIcon icon = QFileIconProvider().icon(item);
    if (icon.isNull())
        return nullptr;
    auto family = std::make_shared<IconFamily>();
    family->thumbnail = sizeOf(icon, 128);
    family->huge = sizeOf(icon, 48);
    family->large = sizeOf(icon, 32);
    family->small = sizeOf(icon, 16);
    return family;
}

} // namespace

void InstallFileIconProviderSource()
{
    SetFileIconSource(iconFamilyOf);
}

} // namespace platform
