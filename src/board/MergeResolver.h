#pragma once
// Merge resolution, shared by the four merging modes. For each seed cell the group of connected
// bricks with the seed brick's number is found; if it is large enough, the other bricks walk
// inside the group into the seed cell in lockstep waves, the seed takes its new number, the
// score grows, a coin may be won, the board settles and, if the call chains, the procedure runs
// again on every cell that changed. When nothing more merges it clears the mode's animating
// flag and calls the mode's completion.
//
// A mode builds one at its first frame (once the editor values are in) and exposes thin
// members with the usual names:
//   merger = std::make_unique<MergeResolver>(*this, static_cast<MergeHost&>(*this),
//                                            MergeRules::TapMerge());
//   void Merge(GridCoord c, bool continuous, std::function<void()> done) {
//       merger->Merge(c, continuous, std::move(done));
//   }
// (the cast lets a mode keep MergeHost a private base).
// Each call keeps its own state in its callbacks, so two chains can run at once (the dice
// mode's early completion); they share only the board and the animating flag. Nothing of a call
// outlives its last callback, and a call whose board is destroyed stops without calling back.

#include <functional>
#include <memory>
#include <vector>

#include "board/BrickPath.h"
#include "board/MergeHost.h"
#include "board/MergeRules.h"
#include "engine/Math.h"

namespace quorvel {

class BaseGameController;

class MergeResolver {
public:
    // `host` is normally the same object as `board` and must live as long as it.
    MergeResolver(BaseGameController& board, MergeHost& host, MergeRules rules);

    void Merge(GridCoord toMerge, bool continuous, std::function<void()> onComplete);
    void Merge(std::vector<GridCoord> toMerge, bool continuous, std::function<void()> onComplete);
    // The lockstep walk of one group: in each wave only the bricks farthest from the seed step
    // one cell, so all enter the seed cell together; then their views are destroyed.
    void AnimateMerge(std::vector<BrickPath> brickPaths, std::function<void()> onComplete);
    // Settles the board by the rules and reports the cells bricks moved into.
    void Normalize(std::function<void(std::vector<GridCoord>)> onComplete);
    int GetColorIndex(int number) const;

    const MergeRules& Rules() const;

    struct Context;

private:
    std::shared_ptr<const Context> context;
};

}  // namespace quorvel
