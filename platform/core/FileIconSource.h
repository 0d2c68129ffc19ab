#pragma once

#include "Picture.h"

#include <QFileInfo>
#include <functional>
#include <memory>

namespace platform {

// One size of a file's icon family: its pictures at the depths the system
// may hold and its masks (white transparent). Any of them may be missing.
struct IconFamilySize {
    PictureRef data32, data8, data4, data1;
    PictureRef mask8, mask1;
};

// The icon family of a file item at its four sizes.
struct IconFamily {
    IconFamilySize thumbnail; // 128 x 128
    IconFamilySize huge;      // 48 x 48
    IconFamilySize large;     // 32 x 32
    IconFamilySize small;     // 16 x 16
};

// Gives the icon family of an item, or nullptr when it has no valid icon.
using FileIconSource = std::function<std::shared_ptr<IconFamily>(const QFileInfo&)>;

// The window layer registers its implementation at start-up (it needs Qt
// Widgets); an empty function unregisters it.
void SetFileIconSource(FileIconSource source);

// The item's icon family through the registered source; nullptr when none is
// registered or the item has no icon.
std::shared_ptr<IconFamily> FileIconFamily(const QFileInfo& item);

} // namespace platform
