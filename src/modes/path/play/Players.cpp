/*
 * Registers PathPlayer under the folder and player name that the mode's registrations use.
 */
#include "modes/path/play/PathPlayer.h"
#include "players/PlayerTable.h"

namespace quorvel::modes::path {

std::vector<PlayerRegistration> Players() {
    return {{.folder = "path", .name = "PathPlayer", .make = MakePlayerOf<PathPlayer>}};
}

}  // namespace quorvel::modes::path
