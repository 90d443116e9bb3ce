/*
 * Offers the rings mode's one player, RingsPlayer, with its factory, for folder "rings".
 */
#include "modes/rings/play/RingsPlayer.h"
#include "players/PlayerTable.h"

namespace quorvel::modes::rings {

std::vector<PlayerRegistration> Players() {
    return {{.folder = "rings", .name = "RingsPlayer", .make = MakePlayerOf<RingsPlayer>}};
}

}  // namespace quorvel::modes::rings
