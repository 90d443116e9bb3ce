#pragma once
// The pause switch: holds scaled time while paused. Enabling it pauses and disabling it
// resumes, so a pause screen that is shown and hidden needs no code of its own. It holds time
// for its own reason, so resuming never unfreezes a locked mode or an open panel.

#include "engine/Component.h"

namespace quorvel {

class Pause : public Component {
public:
    static constexpr const char* TimeHold = "Pause";

    bool isActive = false;

    // Flips between paused and running (the name the scene's control is bound to).
    void getPause();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quorvel
