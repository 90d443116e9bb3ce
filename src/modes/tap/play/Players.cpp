/*
 * Lists the tap mode's single automatic player under the folder name "tap".
 */
#include "modes/tap/play/TapPlayer.h"
#include "players/PlayerTable.h"

namespace quorvel::modes::tap {

std::vector<PlayerRegistration> Players() {
    return {{.folder = "tap", .name = "TapPlayer", .make = MakePlayerOf<TapPlayer>}};
}

}  // namespace quorvel::modes::tap
