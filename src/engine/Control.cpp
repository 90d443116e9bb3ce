/*
 * Walks the canvas tree depth first and gathers one entry per object whose active controls a press
 * can reach. The finished list is then sorted by the centre of each entry's box, so the tree order
 * survives only between equal centres.
 */
#include "engine/Control.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Input.h"
#include "engine/ViewObject.h"

namespace quorvel {

namespace {

void Collect(ViewObject& canvas, ViewObject& object, std::vector<ControlView>& out) {
    if (!object.ActiveInHierarchy()) return;
    const Control* primary = nullptr;
    bool enabled = false;
    std::optional<bool> on;
    for (auto& component : object.Components()) {
        const auto* control = dynamic_cast<const Control*>(component.get());
        if (!control || !control->IsActiveAndEnabled()) continue;
        // The first active control leads until one with a label turns up; after that no later one
        // replaces it.
        if (!primary || (primary->label.empty() && !control->label.empty())) primary = control;
        enabled = enabled || control->TakesPresses();
        if (!on) on = control->State();
    }
    if (primary && PressReaches(canvas, object)) {
        const auto corners = object.GetWorldCorners();
        Point2 min = corners[0], max = corners[0];
        for (Point2 p : corners) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        out.push_back({&object, primary->role, primary->label, enabled,
                       primary->State() ? primary->State() : on, min, max});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(canvas, object.Child(i), out);
}

}  // namespace

std::vector<ControlView> ReachableControls(ViewObject& canvas) {
    std::vector<ControlView> found;
    Collect(canvas, canvas, found);
    std::stable_sort(found.begin(), found.end(), [](const ControlView& a, const ControlView& b) {
        // Centres are rounded to whole pixels, so buttons at y 100.2 and 99.8 share a row and go
        // left to right. Negating y puts the top first.
        const Point2 ca = (a.min + a.max) * 0.5f, cb = (b.min + b.max) * 0.5f;
        return std::make_tuple(-std::lround(ca.y), std::lround(ca.x)) <
               std::make_tuple(-std::lround(cb.y), std::lround(cb.x));
    });
    return found;
}

}  // namespace quorvel
