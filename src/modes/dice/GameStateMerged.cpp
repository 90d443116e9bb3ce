/*
 * Saves and restores the tray's numbers with the rest of the game, under one key that both
 * overrides must share.
 */
#include "modes/dice/GameStateMerged.h"

#include "engine/JsonFields.h"

namespace quorvel {

void GameStateMerged::WriteMembers(OrderedJson& object) const {
    GameState::WriteMembers(object);
    object["nextBricks"] = nextBricks;
}

void GameStateMerged::ReadMembers(const OrderedJson& object) {
    GameState::ReadMembers(object);
    ReadJsonMember(object, "nextBricks", nextBricks);
}

}  // namespace quorvel
