#include "progress/GameState.h"

#include <algorithm>
#include <charconv>

#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "progress/ClampedCount.h"

namespace quorvel {

void GameState::SetScore(int value) {
    score = value;
    if (topScore < value) topScore = value;
    // Raised last, so listeners already see the new score and best.
    if (stateUpdate.HasListeners()) stateUpdate.Raise();
}

void GameState::AddScore(int points) {
    // A score of 10 with -25 points ends at 0.
    SetScore(AddClamped(score, points));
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
    // No game makes a negative score or best score, nor a score above the best: every score
    // raises the best as it is set.
    if (score < 0 || topScore < 0 || score > topScore) {
        Log::Error("Saved scores " + std::to_string(score) + " (best " + std::to_string(topScore) +
                   ") cannot come from a game; a negative one is read as 0, and the best as at "
                   "least the score");
        score = std::max(score, 0);
        topScore = std::max({topScore, score, 0});
    }
    return true;
}

void GameState::WriteMembers(OrderedJson& object) const {
    object["score"] = score;
    object["topScore"] = topScore;
    object["field"] = field;
    object["isGameOver"] = isGameOver;
    object["themeId"] = themeId;
    // As text: a reader of the saves in a browser holds numbers as doubles, which lose bits.
    if (deal) object["deal"] = std::to_string(*deal);
    if (deal && !coming.empty()) object["coming"] = coming;
}

void GameState::ReadMembers(const OrderedJson& object) {
    ReadJsonMember(object, "score", score);
    ReadJsonMember(object, "topScore", topScore);
    ReadJsonMember(object, "field", field);
    ReadJsonMember(object, "isGameOver", isGameOver);
    ReadJsonMember(object, "themeId", themeId);
    ReadJsonMember(object, "coming", coming);
    std::string dealText;
    ReadJsonMember(object, "deal", dealText);
    uint64_t value = 0;
    const char* end = dealText.data() + dealText.size();
    if (auto [ptr, ec] = std::from_chars(dealText.data(), end, value);
        ec == std::errc{} && ptr == end && !dealText.empty())
        deal = value;
}

}  // namespace quorvel
