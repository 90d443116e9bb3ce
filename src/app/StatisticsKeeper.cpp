/*
 * Adds the frame time to the statistics of the mode being played, filed under its game object's
 * name, and flushes what was gathered on destruction.
 */
#include "app/StatisticsKeeper.h"

#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"

namespace quorvel {

void StatisticsKeeper::Update() {
    BaseGameController* game = selector ? selector->currentGame.Get() : nullptr;
    if (!game || Time::TimeScale() <= 0) return;
    const std::string& id = game->Object().Name();
    std::shared_ptr<GameState> state = UserProgress::Current().GetGameState<GameState>(id);
    // A mode with no stored state adds nothing.
    if (state && !state->IsGameOver()) Statistics::Current().AddTime(id, Time::UnscaledDeltaTime());
}

void StatisticsKeeper::OnDestroy() {
    Statistics::Current().Flush();
}

}  // namespace quorvel
