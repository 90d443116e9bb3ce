#pragma once
// One cell of the rings board: an entry per ring size of the cell. Cells are shared between the
// rings state and the mode's lists, so a change made through either is seen by both.

#include <vector>

namespace quorvel {

struct RingState {
    std::vector<int> State;
};

}  // namespace quorvel
