#pragma once

#include <memory>
#include <vector>

// The seed stack of the fills: pending seeds in two parallel arrays, sized
// once to the fill's capacity. The top seed is at StackSize - 1.
class TPile {
public:
    std::vector<int> x;
    std::vector<int> y;
    int StackSize = 0;
};

namespace OpenSaveSharePict {

// The stack of the latest fill, emptied when it ended.
extern std::unique_ptr<TPile> Pile;

} // namespace OpenSaveSharePict
