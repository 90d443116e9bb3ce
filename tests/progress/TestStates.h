#pragma once
// Records of made-up modes for the progress tests, derived from the base as a mode's record is:
// one that appends a list of its own, and another kind with nothing of its own.

#include <vector>

#include "engine/JsonFields.h"
#include "progress/GameState.h"

namespace quorvel::testing {

class PieceState : public GameState {
public:
    std::vector<int> GetPieces() const { return pieces; }
    void SetPieces(const std::vector<int>& value) { pieces = value; }

protected:
    void WriteMembers(OrderedJson& object) const override {
        GameState::WriteMembers(object);
        object["pieces"] = pieces;
    }
    void ReadMembers(const OrderedJson& object) override {
        GameState::ReadMembers(object);
        ReadJsonMember(object, "pieces", pieces);
    }

private:
    std::vector<int> pieces;
};

class OtherKindState : public GameState {};

}  // namespace quorvel::testing
