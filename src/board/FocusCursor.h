#pragma once
// The keyboard's focus on screen: an outline around a box (a board cell, a control), dark on
// the outside and light within, so it shows on every theme and every brick. It is drawn over
// everything, along the box's edge and in the gap around it, so it never hides a number; it
// takes no taps.

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class ViewObject;

class FocusCursor : public Component {
public:
    // Layout units: the dark rim reaches this far outside the box and as far inside the light
    // band, which runs along the inside of the box's edge.
    static constexpr float DarkRim = 4.0f;
    static constexpr float LightBand = 8.0f;

    // Outlines the box between these world points (lower-left and upper-right).
    void Show(Point2 worldMin, Point2 worldMax);
    void Hide();
    bool IsShown() const;

protected:
    // Builds the outline on its own object, hidden.
    void Awake() override;
};

}  // namespace quorvel
