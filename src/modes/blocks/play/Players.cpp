/*
 * Lists the block mode's player under its folder and name, with its maker function.
 */
#include "modes/blocks/play/BlocksPlayer.h"
#include "players/PlayerTable.h"

namespace quorvel::modes::blocks {

std::vector<PlayerRegistration> Players() {
    return {{.folder = "blocks", .name = "BlocksPlayer", .make = MakePlayerOf<BlocksPlayer>}};
}

}  // namespace quorvel::modes::blocks
