#include "app/StatisticsKeeper.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"

namespace quorvel {

void StatisticsKeeper::Update() {
    BaseGameController* game = selector ? selector->currentGame.Get() : nullptr;
    if (!game) return;
    const std::string& id = game->Object().Name();
    std::shared_ptr<GameState> now = UserProgress::Current().GetGameState<GameState>(id);
    if (!now) return;
    Statistics& statistics = Statistics::Current();
    if (id != mode || now != state.lock()) {
        mode = id;
        state = now;
        score = now->Score();
        coins = now->CoinsWon();
    } else if (now->Score() != score || now->CoinsWon() != coins) {
        const int points = now->Score() - score;
        const int won = now->CoinsWon() - coins;
        score = now->Score();
        coins = now->CoinsWon();
        if (points > 0 || won > 0) {
            statistics.OnGains(id, points, won, score);
            const std::vector<int> numbers = game->FieldNumbers();
            if (!numbers.empty())
                statistics.OnHighest(id, *std::max_element(numbers.begin(), numbers.end()));
        }
    }
    if (Time::TimeScale() > 0 && !now->IsGameOver())
        statistics.AddTime(id, Time::UnscaledDeltaTime());
}

void StatisticsKeeper::OnDestroy() {
    Statistics::Current().Flush();
}

}  // namespace quorvel
