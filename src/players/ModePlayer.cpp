/*
 * Finds the live mode through the scene's selector and reads its saved state, so that score, game
 * over and board can be compared with what is shown. The lookup is repeated on each call, so a
 * change of mode is picked up at once. ShowsAGame can be asked at any time, but the state readers
 * go through CurrentGame, which throws while no mode is shown.
 */
#include "players/ModePlayer.h"

#include <stdexcept>

#include "app/GameSelector.h"
#include "app/MainScene.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

namespace {
BaseGameController* ShownGame() {
    ViewObject* object = Scene::Find(main_scene::Selector);
    auto* selector = object ? object->GetComponent<GameSelector>() : nullptr;
    return selector ? selector->currentGame.Get() : nullptr;
}
}  // namespace

BaseGameController& ModePlayer::CurrentGame() {
    BaseGameController* game = ShownGame();
    if (!game) throw std::logic_error("no mode in the scene");
    return *game;
}

bool ModePlayer::ShowsAGame() {
    return ShownGame() != nullptr;
}

namespace {
// May be null even when a mode is shown; the callers then report a score of 0 and a game that is
// not over.
std::shared_ptr<GameState> LiveState() {
    return UserProgress::Current().GetGameState<GameState>(ModePlayer::CurrentGame().StateKey());
}
}  // namespace

void ModePlayer::DragPointer(Point2 from, Point2 to, float lift) {
    const Point2 lifted = from + Point2{0.0f, lift};
    driver_.PointerDown(from);
    if (lift != 0.0f) driver_.PointerMove(lifted);
    const int steps = static_cast<int>(DragSeconds / HeadlessDriver::FrameSeconds);
    // Starts at 1 and ends exactly on the target, since the last step has a fraction of 1.
    for (int i = 1; i <= steps; ++i)
        driver_.PointerMove(Lerp(lifted, to, static_cast<float>(i) / static_cast<float>(steps)));
    driver_.PointerUp(to);
}

bool ModePlayer::IsGameOver() const {
    auto state = LiveState();
    return state && state->IsGameOver();
}

int ModePlayer::LiveScore() const {
    auto state = LiveState();
    return state ? state->Score() : 0;
}

int ModePlayer::LiveTopScore() const {
    auto state = LiveState();
    return state ? state->TopScore() : 0;
}

std::string ModePlayer::CompareWithStored(const std::string& stored) const {
    GameState state;
    if (!state.ReadJson(stored)) return "the save is not readable";
    if (state.GetField() != LiveBoard()) return "the saved board is not the live board";
    return "";
}

}  // namespace quorvel
