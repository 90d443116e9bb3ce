/*
 * Writes the rings game state to a JSON object and reads it back. Both directions let GameState
 * handle its own members first, then deal with the cells, the waiting piece and the colour count
 * under the same three keys. Each cell object read becomes a new RingState.
 */
#include "modes/rings/GameStateRings.h"

#include <stdexcept>

#include "engine/JsonFields.h"

namespace quorvel {

// A ring cell reads like any record: from its defaults, taking "State" when it fits.
bool ReadJsonValue(const OrderedJson& value, std::shared_ptr<RingState>& out) {
    if (!value.is_object()) return false;
    auto ring = std::make_shared<RingState>();
    ReadJsonMember(value, "State", ring->State);
    out = std::move(ring);
    return true;
}

void GameStateRings::SetRings(const Rings& value) {
    // Every cell is checked before the assignment, so a throw leaves the old list untouched.
    // WriteMembers relies on this check: it dereferences each cell without a test.
    for (const auto& ring : value) {
        if (!ring) throw std::invalid_argument("GameStateRings.SetRings: a ring cell is null");
    }
    rings = value;
}

void GameStateRings::WriteMembers(OrderedJson& object) const {
    GameState::WriteMembers(object);
    OrderedJson cells = OrderedJson::array();
    for (const auto& ring : rings) {
        OrderedJson cell = OrderedJson::object();
        cell["State"] = ring->State;
        cells.push_back(std::move(cell));
    }
    object["rings"] = std::move(cells);
    object["nextRing"] = nextRing;
    object["colors"] = colors;
}

void GameStateRings::ReadMembers(const OrderedJson& object) {
    GameState::ReadMembers(object);
    ReadJsonMember(object, "rings", rings);
    ReadJsonMember(object, "nextRing", nextRing);
    ReadJsonMember(object, "colors", colors);
}

}  // namespace quorvel
