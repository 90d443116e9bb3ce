#pragma once
// Carries a won coin from where it was won to the coin balance, so the player sees where it
// went: it waits a moment where it appeared, then flies in an arc to the balance and shrinks
// into it (within a few frames, with reduced motion). It flies its own view object; without a
// balance on screen it stays put.

#include "engine/Component.h"
#include "engine/Math.h"

namespace quorvel {

class ViewObject;

class CoinFlight : public Component {
public:
    float delay = 0.35f;
    float flightSeconds = 0.65f;
    // Flies whether or not the game's time runs (a reward paid over a locked mode), and then
    // takes its view object away, which a destroy in the game's time would not do meanwhile.
    bool unscaledTime = false;
    float unscaledLifeSeconds = 1.5f;

protected:
    void Start() override;
    void Update() override;

private:
    bool flying = false;
    float elapsed = 0.0f;
    Point2 from;
    Point2 to;
};

// The coins an advertisement paid: the boards' coin effect ("CoinVFX") showing "+coins" at
// `worldPosition` in `parent`, flying to the balance in unscaled time. It takes no press.
void ShowCoinsPaid(ViewObject& parent, Point2 worldPosition, int coins);

}  // namespace quorvel
