#pragma once
// Paints the engine's draw list on the page's 2D canvas. Shapes are the canvas's own paths
// (anti-aliased by the browser at any size or angle), text is the browser's fonts, sprites are
// the SVGs drawn by the browser at the size they are drawn. One call into the page per
// command; the page keeps no picture of its own between frames.

#include <array>
#include <string>

#include "engine/DrawList.h"

namespace quorvel {

class CanvasPainter {
public:
    // Hands every *.svg of the folder to the page. Returns "" or the problem (a missing folder
    // or a file that cannot be read, named in the message).
    static std::string LoadSprites(const std::string& folder);

    // Clears the canvas of `pixels` to the list's colour and paints every command.
    // Paints nothing and returns false while a sprite the list draws is still being decoded;
    // the page asks for a repaint as one comes.
    static bool Paint(const DrawList& list, Point2 pixels);

    // The canvas transform that maps a rectangle of `size`, drawn from its upper-left corner
    // with y down, onto the world corners (y up) of a command on a canvas of that height.
    static std::array<float, 6> Frame(const std::array<Point2, 4>& corners, Point2 size,
                                      float canvasHeight);
};

}  // namespace quorvel
