#pragma once
// Which of the engine's keys an SDL key event is. Letters follow the keyboard's layout (an R is
// the key labelled R), digits its position in the top row or on the keypad, since on some
// layouts the top row types other characters unless shifted.

#include <SDL.h>

#include <optional>

#include "engine/Input.h"

namespace quorvel {

// The engine's key for the event's key, or none for a key the game does not use.
std::optional<Key> KeyFromSdl(const SDL_Keysym& keysym);

}  // namespace quorvel
