#pragma once
// Clips what its object's descendants draw, and where they take the pointer, to the object's
// rectangle grown by `extend` on every side. Pieces that enter a board from outside it (new
// bricks falling in from above) show only where they are over the board, never over the
// controls around it.

#include "engine/Component.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace quorvel {

class ViewObject;

class RectMask : public Component {
public:
    // Layout units the clip reaches beyond the rectangle on each side, so a brick's bounce at
    // the board's edge is not cut.
    float extend = 0.0f;

    // The upright world box of the grown rectangle, for the object drawn with `world`.
    ClipBox WorldClip(const Affine2& world) const;
};

// The clip of `object` when it holds an enabled mask, cut down by the clip above it.
std::optional<ClipBox> ClipOf(const ViewObject& object, const Affine2& world,
                              const std::optional<ClipBox>& above);

}  // namespace quorvel
