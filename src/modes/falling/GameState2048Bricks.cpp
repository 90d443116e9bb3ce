/*
 * Stores the falling brick's cell and the preview's number beside the base state's members; the
 * keys written must match the keys read for both values to survive a save.
 */
#include "modes/falling/GameState2048Bricks.h"

#include "engine/JsonFields.h"

namespace quorvel {

void GameState2048Bricks::WriteMembers(OrderedJson& object) const {
    GameState::WriteMembers(object);
    object["currentBrick"] = GridCoordToJson(currentBrick);
    object["nextBrick"] = nextBrick;
}

void GameState2048Bricks::ReadMembers(const OrderedJson& object) {
    GameState::ReadMembers(object);
    ReadJsonMember(object, "currentBrick", currentBrick);
    ReadJsonMember(object, "nextBrick", nextBrick);
}

}  // namespace quorvel
