/*
 * Registers the one player class of the "falling" folder, together with the factory that makes it.
 */
#include "modes/falling/play/FallingPlayer.h"
#include "players/PlayerTable.h"

namespace quorvel::modes::falling {

std::vector<PlayerRegistration> Players() {
    return {{.folder = "falling", .name = "FallingPlayer", .make = MakePlayerOf<FallingPlayer>}};
}

}  // namespace quorvel::modes::falling
