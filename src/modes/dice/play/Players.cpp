/*
 * Lists DicePlayer under the folder and name that the dice registration gives.
 */
#include "modes/dice/play/DicePlayer.h"
#include "players/PlayerTable.h"

namespace quorvel::modes::dice {

std::vector<PlayerRegistration> Players() {
    return {{.folder = "dice", .name = "DicePlayer", .make = MakePlayerOf<DicePlayer>}};
}

}  // namespace quorvel::modes::dice
