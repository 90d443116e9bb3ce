#pragma once
// What a tool or a test sees of the main scene without looking at its pixels: every control a
// press reaches now (ReachableControls), with the current mode's id, as JSON:
//   {"mode": "Merged", "window": {"width": 540, "height": 960},
//    "controls": [{"role": "button", "label": "Get coins", "enabled": true,
//                  "x": 14.1, "y": 72.5, "width": 66.9, "height": 66.9}, ...]}
// in reading order. A control that is on or off also has "on". Rectangles are in window
// pixels from the top-left corner, as a screenshot's and a script's coordinates are.

#include <string>

namespace quorvel {

class Engine;

std::string UiDumpJson(Engine& engine);

}  // namespace quorvel
