#pragma once
// The numbered brick that most modes draw: a shadow under a face that carries the number. The
// modes differ only in a small value (sizes, corner, shadow, label, clips); what one mode adds
// beyond it (the dice's pips and hammer, the path's selection halo) it builds around the views
// this returns.

#include <functional>
#include <string>

#include "modes/kit/TemplateKit.h"

namespace quorvel {

class Image;
class NumberedBrick;

// How a cell's face is drawn: a rounded square, or an SVG sprite tinted by the image's colour
// (the hexagon).
struct CellShape {
    Point2 size;
    float cornerRadius = 0.0f;
    std::string sprite;

    // The same shape `by` larger on every side (a halo around the face).
    CellShape Grown(float by) const;
    Image& AddTo(ViewObject& object, bool raycastTarget = false) const;
};

struct BrickLook {
    CellShape face;
    float labelSize = 0.0f;
    // Between the number and the face's sides: a long number is drawn smaller to keep inside.
    float labelInset = 0.0f;
    // The shadow most modes cast.
    ColorRgba shadowColor{0.0f, 0.0f, 0.0f, 0.28f};
    // From the face's centre: a negative y lays it below.
    Point2 shadowOffset;
    // Whether the face takes the taps; where it does not, the brick's own rectangle or what
    // lies under the brick does.
    bool faceTakesTaps = false;
    // A brick larger than its face (it takes the taps over its cell's whole share of the board)
    // has the face at its centre instead.
    bool faceFillsBrick = true;
    float moveDuration = 0.0f;
    Clips animator;

    // What every brick's editor values name alike: "size", "cornerRadius", "labelSize",
    // "moveDuration" and "animator"; the mode fills in the rest.
    static BrickLook From(const EditorValues& brick);

    // Gives `brick` (on `root`) its move duration and clips, and builds under `root` the
    // "Shadow", what `underFace` adds (drawn between the two), and the face "Image" with the
    // number's "Label"; returns the face, on which a mode draws what goes over the number.
    ViewObject& Build(ViewObject& root, NumberedBrick& brick,
                      const std::function<void()>& underFace = nullptr) const;
};

}  // namespace quorvel
