#pragma once
// The keyboard's focus on screen: an outline around a box (a board cell, a control) or around
// the hexagon of a hexagonal board's cell, dark on the outside and light within, so it shows on
// every theme and every brick. It is drawn over everything, along the shape's edge and in the
// gap around it, so it never hides a number; it takes no taps.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class ViewObject;

class FocusCursor : public Component {
public:
    // Layout units: the dark rim reaches this far outside the shape and as far inside the light
    // band, which runs along the inside of the shape's edge.
    static constexpr float DarkRim = 4.0f;
    static constexpr float LightBand = 8.0f;

    // What the outline follows: the box itself, or the hexagon in it whose corners lie in the
    // middle of its left and right sides (a hexagon ring's; the hexagonal board's cells are
    // regular ones).
    enum class Shape { Box, Hexagon };

    // Outlines the box between these world points (lower-left and upper-right), or the hexagon
    // in it.
    void Show(Point2 worldMin, Point2 worldMax, Shape shape = Shape::Box);
    void Hide();
    bool IsShown() const;

protected:
    // Builds both outlines on its own object, hidden.
    void Awake() override;

private:
    Ref<ViewObject> box;
    Ref<ViewObject> hexagon;
    Ref<ViewObject> hexagonRim;
};

}  // namespace quorvel
