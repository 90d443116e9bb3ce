/*
 * Works out the upright world box a mask clips to, and which clip applies to an object given its
 * components and the clip from above.
 */
#include "engine/RectMask.h"

#include "engine/ViewObject.h"

namespace quorvel {

ClipBox RectMask::WorldClip(const Affine2& world) const {
    const ViewObject& object = Object();
    const Point2 size = object.RectSize();
    // The pivot is the local origin: size 100 by 40, pivot (0.5, 0.5) and extend 10 give min (-60,
    // -30) and max (60, 30).
    const Point2 min = -Scale(object.Rect().pivot, size) - Point2{extend, extend};
    const Point2 max = min + size + Point2{2.0f * extend, 2.0f * extend};
    return ClipBox::Around({world.Apply(min), world.Apply({min.x, max.y}), world.Apply(max),
                            world.Apply({max.x, min.y})});
}

std::optional<ClipBox> ClipOf(const ViewObject& object, const Affine2& world,
                              const std::optional<ClipBox>& above) {
    for (auto& c : object.Components()) {
        auto* mask = dynamic_cast<const RectMask*>(c.get());
        // A disabled mask is passed over; the first enabled one decides and later ones are not
        // looked at.
        if (!mask || !mask->IsActiveAndEnabled()) continue;
        const ClipBox own = mask->WorldClip(world);
        return above ? ClipBox::Intersect(*above, own) : own;
    }
    return above;
}

}  // namespace quorvel
