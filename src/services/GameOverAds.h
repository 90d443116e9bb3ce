#pragma once
// Sits on the game-over panel: every time the panel is shown, an interstitial is shown if one
// is ready. It keeps no pace of its own (unlike ShowAds).

#include "engine/Component.h"

namespace quorvel {

class GameOverAds : public Component {
protected:
    void OnEnable() override;
};

}  // namespace quorvel
