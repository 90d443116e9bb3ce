#pragma once
// Counts the time the mode in the carousel is played (not while time is held: a pause, a panel,
// a locked mode, nor once its game is over) into the statistics.

#include "app/GameSelector.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace quorvel {

class StatisticsKeeper : public Component {
public:
    Ref<GameSelector> selector;

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace quorvel
