#pragma once
// How one merging mode differs inside the shared merge procedure: which groups merge, what the
// seed becomes, how the board settles and whether a merge chains on the cells it changed. The
// four modes' rows are the named constructors.

#include <functional>

#include "engine/Math.h"

namespace quorvel {

class NumberedBrick;

enum class Settling {
    None,     // nothing moves after a merge
    Gravity,  // bricks fall toward row 0, all in one move duration
};

enum class Chaining {
    WhenContinuous,  // a call chains when its caller asks (continuous = true)
    Always,
};

struct MergeRules {
    // The seed brick's number after its group of `areaSize` cells of `number` merged.
    using NewNumber = std::function<int(int number, int areaSize)>;
    using ColorIndex = std::function<int(int number)>;
    // An extra step after every upgrade, given a completion that ends the call early: it clears
    // the animating flag and calls the caller's completion, while the merging animation still
    // plays and the chain goes on by itself. The dice mode's over-maximum check.
    using AfterUpgrade = std::function<void(NumberedBrick& seed, GridCoord seedCell,
                                            std::function<void()> onComplete)>;

    // Smallest group that merges, the seed included (2 or more).
    int threshold = 2;
    NewNumber newNumber;
    // The mode's GetColorIndex.
    ColorIndex colorIndex;
    // Draw the upgraded seed above its neighbours.
    bool raiseSeed = true;
    Settling settling = Settling::None;
    // Play the landing sound with the first settled brick's landing.
    bool landingSfxOnFirstLanding = false;
    Chaining chaining = Chaining::WhenContinuous;
    AfterUpgrade afterUpgrade;

    // Path merge: number × bricksToMerge whatever the group's size, colour log2(number).
    static MergeRules PathMerge(int bricksToMerge);
    // Tap merge: number + 1, colour number − 1, gravity.
    static MergeRules TapMerge();
    // Falling bricks: number × the power of two nearest to the group's size (at most
    // MaxFallingNumber), colour log2(number) − 1, seed not raised, gravity with the landing
    // sound, always chains.
    static MergeRules FallingBricks();
    // The largest power of two an int holds: a merge beyond it would overflow.
    static constexpr int MaxFallingNumber = 1 << 30;
    // Dice: number + 1, colour number − 1, with the over-maximum check after every upgrade.
    static MergeRules Dice(int bricksToMerge, AfterUpgrade overMaximumCheck);

    // The power of two nearest to `n` (n ≥ 1); halfway sizes (3, 6, 12, …) take the larger.
    static int NearestPowerOfTwo(int n);
};

}  // namespace quorvel
