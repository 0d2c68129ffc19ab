#include "PicList.h"

#include "platform/core/YieldPoint.h"

#include <algorithm>
#include <cstring>

namespace {

// The mask at exactly width x height: the part outside the picture is cut,
// a part the mask does not cover stays opaque (black).
QImage maskAtSize(const QImage& mask, int width, int height)
{
    const QImage source = platform::ToPictureFormat(mask);
    if (source.size() == QSize(width, height))
        return source; // shared, not copied
    QImage fitted(width, height, QImage::Format_RGB32);
    fitted.fill(0xFF000000u);
    const int rows = std::min(height, source.height());
    const int columns = std::min(width, source.width());
    for (int y = 0; y < rows; ++y)
        std::memcpy(fitted.scanLine(y), source.constScanLine(y), size_t(columns) * sizeof(QRgb));
    return fitted;
}

} // namespace

PicList::PicList(const QString& type)
    : type(type)
{
}

int PicList::Count() const
{
    return static_cast<int>(pictures.size());
}

void PicList::Add(PictureRef picture)
{
    if (picture)
        pictures.push_back(std::move(picture));
}

PicList::PictureRef PicList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return pictures[size_t(index)];
}

int PicList::MaxWidth() const
{
    int result = 0;
    for (const auto& p : pictures) {
        result = std::max(result, p->width());
        platform::YieldPoint();
    }
    return result;
}

int PicList::MaxHeight() const
{
    int result = 0;
    for (const auto& p : pictures) {
        result = std::max(result, p->height());
        platform::YieldPoint();
    }
    return result;
}

int PicList::MinHeight() const
{
    if (pictures.empty())
        return 0;
    int result = pictures.front()->height();
    for (const auto& p : pictures) {
        result = std::min(result, p->height());
        platform::YieldPoint();
    }
    return result;
}

int PicList::MinWidth() const
{
    if (pictures.empty())
        return 0;
    int result = pictures.front()->width();
    for (const auto& p : pictures) {
        result = std::min(result, p->width());
        platform::YieldPoint();
    }
    return result;
}

void PicList::addPictureAndMask(const PictureRef& picture, const PictureRef& mask)
{
    if (!picture || !mask || picture->isNull())
        return;
    // The colours are shared with the given picture (copy on write), so the
    // entry is a copy without a second decode or a redraw.
    auto entry = std::make_shared<platform::Picture>(picture->image());
    entry->setMask(maskAtSize(mask->image(), picture->width(), picture->height()));
    Add(std::move(entry));
}
