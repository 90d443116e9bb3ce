#pragma once
// Starts the current mode afresh: marks its saved state as over, stores it and reloads the
// scene, so the mode's start-up begins a new game.

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvel {

class RestartButton : public Component {
public:
    void OnClick();

protected:
    void Start() override;

private:
    Subscription click;
};

}  // namespace quorvel
