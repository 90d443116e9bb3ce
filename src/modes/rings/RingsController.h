#pragma once
// One cell of the rings board, and the ring view of a piece: three concentric ring positions
// (0 big, 1 middle, 2 small), each empty (emptyColor) or holding a colour index into the
// current theme's ring colours. It keeps the states, recolours its rings from the theme on
// every change, tells the board when its three rings share one colour, and clears a colour:
// the states empty at once (the game counts and saves them so), the rings keep their colour a
// quarter of a second and then fade.

#include <array>
#include <vector>

#include "board/NumberedBrick.h"
#include "engine/Animator.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "modes/rings/Ring.h"
#include "themes/ThemePreset.h"

namespace quorvel {

// A cell's or a piece's ring states, by position.
using RingStates = std::array<int, 3>;

class RingsController : public NumberedBrick {
public:
    static constexpr int emptyColor = -1;
    static constexpr RingStates EmptyStates{emptyColor, emptyColor, emptyColor};
    static constexpr const char* clearTrigger = "Clear";
    // How long cleared rings keep their colour before they fade.
    static constexpr float ClearDelay = 0.25f;
    // The editor-data error of a ring colour the current theme lacks.
    static constexpr const char* NotEnoughColors = "Current theme has not enough ring colors";

    // Raised with the colour when the three rings come to share it.
    Event<int> MergeColor;

    // Editor-set.
    Ref<Ring> bigRing;
    Ref<Ring> middleRing;
    Ref<Ring> smallRing;
    // Shown while the cell can take the piece being held.
    Ref<Image> outline;
    // The overlay that the clear animation plays, in the cleared colour.
    Ref<Image> animatedImage;
    Ref<Animator> animator;

    RingStates ringStates = EmptyStates;

    // Big, middle, small.
    std::array<Ref<Ring>, 3> Rings() const { return {bigRing, middleRing, smallRing}; }
    Point2 Position() const;
    bool IsFull() const { return FreeStates() == 0; }
    int FreeStates() const;
    // The colours in position order; a colour held twice is listed twice.
    std::vector<int> GetColors() const;
    bool HasColor(int color) const;
    // No position is taken in both.
    bool CanMerge(const RingStates& values) const;
    // The filled positions of `values` overwrite the cell's; then the rings are recoloured and
    // a cell of one colour raises MergeColor.
    void Merge(const RingStates& values);
    // Fills one empty position (a piece's ring); never checks for one colour.
    void Merge(int index, int value);
    // Starts ClearColors on this cell's view object.
    void Clear(int color);
    // Throws NotEnoughColors for a colour the current theme lacks, before anything changes.
    Routine ClearColors(int color);
    void Highlight(bool value);
    void CheckForOneColor();
    void Animate(int color);
    // Throws NotEnoughColors when a state is not below the theme's number of ring colours.
    void UpdateColors(const ThemePreset& theme) override;

private:
    // Runs on the cell's own object, so the cell is alive whenever it resumes.
    Routine ClearColorsSteps(int color);
    void Recolour();
};

}  // namespace quorvel
