#pragma once
// The pause switch: stops scaled time while paused. Enabling it pauses and disabling it
// resumes, so a pause screen that is shown and hidden needs no code of its own.

#include "platform/Component.h"

namespace quorvel {

class Pause : public Component {
public:
    bool isActive = false;

    // Bound in the scene: flips between paused and running.
    void getPause();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quorvel
