#pragma once
// One brick of a merging group on its way to the seed cell.

#include <vector>

#include "board/NumberedBrick.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

struct BrickPath {
    Ref<NumberedBrick> brick;
    // The cells still to walk, next first, the seed cell last; the brick's own cell is not in it.
    std::vector<GridCoord> path;
};

}  // namespace quorvel
