#pragma once
// Sits on the game-over panel: every time the panel is in, an interstitial is shown if one is
// ready. It keeps no pace of its own (unlike ShowAds).

#include "engine/Component.h"

namespace quorvel {

class GameOverAds : public Component {
public:
    void Offer();
};

}  // namespace quorvel
