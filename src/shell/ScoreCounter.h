#pragma once
// Shows the current mode's score. It follows the mode: on every change of the progress record
// it rebinds to the state of the mode then current, so a mode switch never leaves it showing,
// or listening to, the previous mode. A gain counts up over CountSeconds, so the player sees
// the score grow; anything else (a new game, another mode) shows at once.

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "progress/GameState.h"

namespace quorvel {

class ScoreCounter : public Component {
public:
    static constexpr float CountSeconds = 0.35f;

    Ref<Text> label;
    std::shared_ptr<GameState> currentGameState;

    // The number shown; 0 while no state is bound.
    virtual int Value() const;
    void OnProgressUpdate();
    void OnStateUpdate();

    // The number the label shows now (behind Value() while it counts up).
    int Shown() const { return shown; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int value);

    Subscription progressUpdate;
    Subscription stateUpdate;
    int shown = 0;
    int countFrom = 0;
    int target = 0;
    float counted = 0.0f;
    bool bound = false;
};

}  // namespace quorvel
