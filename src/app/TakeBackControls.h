#pragma once
// The main scene's controls that take the last move back (shell/TakeBackButton): one beside
// the scores, in reach in every mode, and one on the game-over panel, which turns the lost game
// into a running one. Both are bound to the mode the selector shows.

#include "engine/Button.h"
#include "engine/LayoutRect.h"
#include "engine/Ref.h"
#include "engine/ViewObject.h"

namespace quorvel {

class GameSelector;

namespace main_scene {
inline constexpr const char* TakeBack = "TakeBack";
inline constexpr const char* TakeBackMove = "TakeBackMove";
}  // namespace main_scene

// A plate of the HUD's colour: "Take back" over the price.
Ref<Button> BuildTakeBack(ViewObject& parent, const LayoutRect& rect);
// A primary action of a panel: "Take back the last move" and the price on one line.
Ref<Button> BuildTakeBackAction(ViewObject& parent, const LayoutRect& rect);
// Binds every take-back control under `root` to the selector's mode. A take-back closes the
// game-over panel and makes the mode again from the state written back.
void BindTakeBack(ViewObject& root, const Ref<GameSelector>& selector);

}  // namespace quorvel
