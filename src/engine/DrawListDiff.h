#pragma once
// Which commands of a frame's draw list are the last frame's, unchanged: the longest sequence
// of equal commands that both lists have in the same order. Whatever is not matched has changed
// (moved, recoloured, appeared or gone). A pixel that no unmatched command of either list
// touches is drawn as before: the same commands cover it, in the same order. So a back end that
// keeps the last picture draws again only where unmatched commands reach.

#include <cstddef>
#include <vector>

#include "engine/DrawList.h"

namespace quorvel {

struct DrawListMatch {
    static constexpr int None = -1;
    // For each command of the new list, the index of the old command it is, or None.
    std::vector<int> oldIndex;
    // The old commands that have no match, in order.
    std::vector<size_t> gone;
};

// Matches the lists in time that grows with their length times the number of commands added
// and removed between them. Beyond `maxEdits` of those, what lies between the two lists'
// common beginning and end counts as changed, all of it: past so many, most of the picture has
// changed anyway.
DrawListMatch MatchDrawLists(const std::vector<DrawCommand>& before,
                             const std::vector<DrawCommand>& after, size_t maxEdits = 256);

}  // namespace quorvel
