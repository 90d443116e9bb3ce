#pragma once
// What a thing that takes presses is to whoever cannot see it: a role ("button", "toggle",
// "tab", "piece", ...) and the label a player reads on it, or a short name for its icon.
// Buttons and toggles are controls; anything else that takes presses (a piece a finger drags)
// carries one of its own. Tests and tools find a control by its label, and a screen reader
// would read the same.

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace quorvel {

class Control : public Component {
public:
    std::string role = "piece";
    std::string label;

    // Whether a press on it now does anything.
    virtual bool TakesPresses() const { return true; }
    // On or off, for a control that is either.
    virtual std::optional<bool> State() const { return std::nullopt; }
};

// One control as a tap finds it now: what its object's controls say, and its upright box in
// world space (screen pixels, y up).
struct ControlView {
    const ViewObject* object = nullptr;
    std::string role;
    std::string label;
    bool enabled = false;
    std::optional<bool> on;
    Point2 min;
    Point2 max;
};

// Every object with an active control that a press reaches now, in reading order (top to
// bottom, then left to right). An object with several controls (a switch that is also a
// button) is one entry: the role, label and state of the first that has a label (the state of
// another when that has none), enabled when any takes presses.
std::vector<ControlView> ReachableControls(ViewObject& canvas);

}  // namespace quorvel
