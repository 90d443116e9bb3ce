#pragma once
// Shows the current mode's best score, bound like the score display.

#include "shell/ScoreCounter.h"

namespace quorvel {

class TopScoreCounter : public ScoreCounter {
public:
    int Value() const override { return currentGameState ? currentGameState->TopScore() : 0; }
};

}  // namespace quorvel
