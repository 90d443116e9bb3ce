#pragma once
// Carries a won coin from where it was won to the coin balance, so the player sees where it
// went: it waits a moment where it appeared, then flies in an arc to the balance and shrinks
// into it (within a few frames, with reduced motion). It flies its own view object; without a
// balance on screen it stays put.

#include "engine/Component.h"
#include "engine/Math.h"

namespace quorvel {

class CoinFlight : public Component {
public:
    float delay = 0.35f;
    float flightSeconds = 0.65f;

protected:
    void Start() override;
    void Update() override;

private:
    bool flying = false;
    float elapsed = 0.0f;
    Point2 from;
    Point2 to;
};

}  // namespace quorvel
