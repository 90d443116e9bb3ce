/*
 * Looks up a mode's player by folder and name together, in a list gathered once on the first call.
 */
#include "players/PlayerTable.h"

namespace quorvel {

std::unique_ptr<ModePlayer> MakePlayer(const ModeRegistration& mode, HeadlessDriver& driver) {
    static const std::vector<PlayerRegistration> players = RegisteredPlayers();
    for (const PlayerRegistration& player : players)
        if (player.folder == mode.folder && player.name == mode.player) return player.make(driver);
    return nullptr;
}

}  // namespace quorvel
