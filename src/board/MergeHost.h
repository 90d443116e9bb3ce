#pragma once
// What merge resolution reads and writes on its mode beyond the board base: the input lock,
// the score and the sounds. The four merging modes implement it (usually privately) and hand
// themselves to their MergeResolver.

namespace quorvel {

class MergeHost {
public:
    // The mode's input lock, isAnimating.
    virtual void SetAnimating(bool value) = 0;
    // Adds to the mode's game state score (which also raises the best score).
    virtual void AddScore(int points) = 0;
    virtual void PlayMergingSfx() = 0;
    // Only rules with landingSfxOnFirstLanding play it.
    virtual void PlayLandingSfx() {}

protected:
    ~MergeHost() = default;
};

}  // namespace quorvel
