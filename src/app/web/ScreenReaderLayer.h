#pragma once
// The page's screen-reader layer, fed from the game: after each frame the controls a press
// reaches (as --dump-ui lists them) go to the page when they changed, and what changed on the
// scene, with the merges and clears heard since, goes to its live region. The same sounds make
// the phone vibrate briefly when the player's vibration switch is on.

#include <memory>

#include "engine/Audio.h"
#include "engine/Engine.h"

namespace quorvel::screen_reader {

// The device the game plays through: `sounds`, with the merges and clears it hears noted.
std::unique_ptr<AudioDevice> Listening(std::unique_ptr<AudioDevice> sounds);

// Mirrors the scene to the page; the web loop calls it after each frame's tick.
void Frame(Engine& engine);

}  // namespace quorvel::screen_reader
