#include "progress/GameState.h"

#include "platform/JsonFields.h"

namespace quorvel {

void GameState::SetScore(int value) {
    score = value;
    if (topScore < value) topScore = value;
    if (stateUpdate.HasListeners()) stateUpdate.Raise();
}

std::string GameState::ToJson() const {
    OrderedJson object = OrderedJson::object();
    WriteMembers(object);
    return DumpJson(object);
}

bool GameState::ReadJson(std::string_view text) {
    OrderedJson object = ParseJson(text);
    if (!object.is_object()) return false;
    ReadMembers(object);
    return true;
}

void GameState::WriteMembers(OrderedJson& object) const {
    object["score"] = score;
    object["topScore"] = topScore;
    object["field"] = field;
    object["isGameOver"] = isGameOver;
    object["themeId"] = themeId;
}

void GameState::ReadMembers(const OrderedJson& object) {
    ReadJsonMember(object, "score", score);
    ReadJsonMember(object, "topScore", topScore);
    ReadJsonMember(object, "field", field);
    ReadJsonMember(object, "isGameOver", isGameOver);
    ReadJsonMember(object, "themeId", themeId);
}

}  // namespace quorvel
