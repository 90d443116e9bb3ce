#pragma once
// Whether a player sees something the board draws: what the frame draws over its middle after
// it, read from the draw list as the renderer gets it.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/DrawList.h"
#include "engine/ViewObject.h"

namespace quorvel::testing {

// What is drawn over the middle of `object`'s rectangle after the object itself (drawn there in
// `color`, its groups' alpha multiplied in) and hides it: a fill of half opacity or more (a ring's
// hole leaves the middle free). A failure when the object is not drawn at all.
inline std::vector<DrawCommand> DrawnOver(const DrawList& list, const ViewObject& object,
                                          ColorRgba color) {
    const ClipBox box = ClipBox::Around(object.GetWorldCorners());
    const Point2 middle = (box.min + box.max) * 0.5f;
    const auto& commands = list.commands;
    auto it = std::find_if(commands.begin(), commands.end(), [&](const DrawCommand& c) {
        return c.color == color && ClipBox::Around(c.corners) == box;
    });
    if (it == commands.end()) {
        ADD_FAILURE() << object.Name() << " is not drawn";
        return {};
    }
    std::vector<DrawCommand> hiding;
    while (++it != commands.end()) {
        const ClipBox over = ClipBox::Around(it->corners);
        const bool ring = it->shape == ShapeKind::RoundedRectangleRing &&
                          it->thickness < std::min(it->size.x, it->size.y) / 2.0f;
        if (it->color.a >= 0.5f && over.Contains(middle) && !ring) hiding.push_back(*it);
    }
    return hiding;
}

}  // namespace quorvel::testing
