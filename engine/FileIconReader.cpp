#include "PicLoader.h"

#include "platform/core/FileIconSource.h"

namespace PicLoader {

namespace {

// The best picture and mask of one size of the family.
void addBestOf(PicList& list, const platform::IconFamilySize& size)
{
    const PictureRef picture = ChooseBetter(
        size.data32, ChooseBetter(size.data8, ChooseBetter(size.data4, size.data1)));
    const PictureRef mask = ChooseBetter(size.mask8, size.mask1);
    list.addPictureAndMask(picture, mask);
}

} // namespace

PictureRef ChooseBetter(const PictureRef& first, const PictureRef& second)
{
    return first ? first : second;
}

PicListRef GetFileIcon(const QFileInfo& file)
{
    const auto family = platform::FileIconFamily(file);
    if (!family)
        return nullptr;
    auto list = std::make_shared<PicList>(QStringLiteral("Icon"));
    // The thumbnail has only its 32-bit picture and its 8-bit mask.
    list->addPictureAndMask(family->thumbnail.data32, family->thumbnail.mask8);
    addBestOf(*list, family->huge);
    addBestOf(*list, family->large);
    addBestOf(*list, family->small);
    return list;
}

} // namespace PicLoader
