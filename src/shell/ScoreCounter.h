#pragma once
// Shows the current mode's score. It follows the mode: on every change of the progress record
// it rebinds to the state of the mode then current, so a mode switch never leaves it showing,
// or listening to, the previous mode.

#include <memory>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "progress/GameState.h"

namespace quorvel {

class ScoreCounter : public Component {
public:
    Ref<Text> label;
    std::shared_ptr<GameState> currentGameState;

    // The number shown; 0 while no state is bound.
    virtual int Value() const;
    void OnProgressUpdate();
    void OnStateUpdate();

protected:
    void Start() override;

private:
    Subscription progressUpdate;
    Subscription stateUpdate;
};

}  // namespace quorvel
