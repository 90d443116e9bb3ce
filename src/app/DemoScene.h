#pragma once
// A stand-in scene that shows every drawing primitive and input path of the desktop back end:
// rounded bricks with numbers in the first dice theme's colours, a ring, a circle, an SVG
// sprite, a turned brick, a piece that can be dragged and glides home, and a button that plays
// a sound at a random pitch. It goes once the game's main scene exists.

namespace quorvel {

// Builds the scene under the current engine's canvas (a scene builder).
void BuildDemoScene();

}  // namespace quorvel
