#pragma once
// Follows the mode being played into the statistics: the points and coins its board wins, the
// highest number on it and the time it is played (not while time is held: a pause, a panel, a
// locked mode). A score that falls (a new game, a take-back) is followed without a gain.

#include <memory>
#include <string>

#include "app/GameSelector.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "progress/GameState.h"

namespace quorvel {

class StatisticsKeeper : public Component {
public:
    Ref<GameSelector> selector;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::string mode;
    std::weak_ptr<GameState> state;
    int score = 0;
    int coins = 0;
};

}  // namespace quorvel
