#pragma once
// The players of every mode, gathered by the build from each mode's play/ folder, which defines
// quorvel::modes::<folder>::Players(). A mode's registration names its player.

#include <memory>
#include <string>
#include <vector>

#include "modes/kit/ModeRegistration.h"
#include "players/ModePlayer.h"

namespace quorvel {

struct PlayerRegistration {
    // The mode folder the player lives in (the build's registry checks it).
    std::string folder;
    // The name a mode's registration gives as its player.
    std::string name;
    std::unique_ptr<ModePlayer> (*make)(HeadlessDriver& driver) = nullptr;
};

template <typename Player>
std::unique_ptr<ModePlayer> MakePlayerOf(HeadlessDriver& driver) {
    return std::make_unique<Player>(driver);
}

// The player of this mode on this driver's main scene; nullptr when the mode names none that
// is registered.
std::unique_ptr<ModePlayer> MakePlayer(const ModeRegistration& mode, HeadlessDriver& driver);

// Every player of every mode folder, as the build's registry gathers them.
std::vector<PlayerRegistration> RegisteredPlayers();

}  // namespace quorvel
