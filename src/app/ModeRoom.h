#pragma once
// Keeps room for the first-run hint's plate where nothing is played, and lays the mode's area
// (its board and pieces, and the panels over them) in what is left. In a window wide enough
// the room is beside the column, level with the board's upper half, and the mode keeps its full
// size. Otherwise it is a band under the scores: where the window is tall enough it fits
// between the scores and the board as they stand; in a shorter one the mode's area gives up the
// height it takes, shrinking down towards the carousel, when its mode starts with the hint up.
// It keeps that size until the mode is built again (a flip, a new game, the next start): a
// board that grew under a finger or a held piece would move what is being played.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace quorvel {

class HintPlate;
class ViewObject;

class ModeRoom : public Component {
public:
    static constexpr const char* ObjectName = "HintArea";
    // The narrowest room beside the column worth setting the rule in (layout units).
    static constexpr float MinSideWidth = 600.0f;
    // Between the plate and what it stands beside.
    static constexpr float Gap = 6.0f;

    // Layout units: the column's width and side margin; from the window's top to the scores'
    // bottom; from its bottom to the carousel's top; and, in the mode area's own units from its
    // bottom, the heights between which its board and pieces stand.
    float columnWidth = 0.0f;
    float margin = 0.0f;
    float scoresBottomFromTop = 0.0f;
    float navigationTop = 0.0f;
    float contentBottom = 0.0f;
    float contentTop = 0.0f;
    // Laid alike: the mode's area and the panels' area over it.
    Ref<ViewObject> modeArea;
    Ref<ViewObject> panelsArea;
    // The room, whose child the plate is.
    Ref<ViewObject> hintArea;
    Ref<HintPlate> plate;

protected:
    void Update() override;

private:
    // The mode's area gave up the band for the hint that showed when it was built.
    bool roomKept_ = false;
    Ref<ViewObject> laidMode_;
};

}  // namespace quorvel
