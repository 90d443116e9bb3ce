/*
 * Adds the tray's three per-slot lists and the colour base to the JSON that GameState writes and
 * reads. Both directions call the base class first and rely on the same four keys.
 */
#include "modes/blocks/GameState1010.h"

#include "engine/JsonFields.h"

namespace quorvel {

void GameState1010::WriteMembers(OrderedJson& object) const {
    GameState::WriteMembers(object);
    object["figures"] = figures;
    object["figureRotations"] = FloatsToJson(figureRotations);
    object["figureIndexes"] = figureIndexes;
    object["colorIndexBase"] = colorIndexBase;
}

void GameState1010::ReadMembers(const OrderedJson& object) {
    GameState::ReadMembers(object);
    ReadJsonMember(object, "figures", figures);
    ReadJsonMember(object, "figureRotations", figureRotations);
    ReadJsonMember(object, "figureIndexes", figureIndexes);
    ReadJsonMember(object, "colorIndexBase", colorIndexBase);
}

}  // namespace quorvel
