/*
 * Moves a view object along an arc by working out its position from the elapsed time on each
 * frame. Start reads both end points once, so a balance that moves later is not followed.
 * ShowCoinsPaid builds the effect and switches its flight and clips to unscaled time.
 */
#include "shell/CoinFlight.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ReducedMotion.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "shell/CoinsCounter.h"

namespace quorvel {

void CoinFlight::Start() {
    const CoinsCounter* balance = Engine::Current().Canvas().GetComponentInChildren<CoinsCounter>();
    if (!balance) return;
    from = Object().Position();
    to = balance->Object().Position();
    flying = true;
}

void CoinFlight::Update() {
    elapsed += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (unscaledTime) {
        // Counted apart from the flight, so the object also goes when no balance was found. The
        // default 1.5 s outlasts the 0.35 + 0.65 s of delay and flight.
        if (elapsed >= unscaledLifeSeconds) ViewObject::Destroy(Object());
        Engine::Current().RequestFrame();
    }
    if (!flying) return;
    // Negative until the delay is over, so the clamp holds the coin at its start. With the
    // defaults and an unshortened flight, 0.675 s gives 0.5.
    const float t =
        std::clamp((elapsed - delay) / ReducedMotion::Shorten(flightSeconds), 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    // An arc: up first, then across.
    Point2 p = Lerp(from, to, eased);
    // The lift is 0 at both ends and peaks at 120 halfway; at eased 0.25 it is 0.75 * 120 = 90.
    // The parent's scale turns it into world units, as the position is.
    p.y += (1.0f - (2.0f * eased - 1.0f) * (2.0f * eased - 1.0f)) * 120.0f *
           Object().Parent()->WorldMatrix().d;
    Object().SetPosition(p);
    const float size = 1.0f - 0.5f * eased;
    Object().Rect().localScale = {size, size, 1.0f};
    if (t >= 1.0f) flying = false;
}

void ShowCoinsPaid(ViewObject& parent, Point2 worldPosition, int coins) {
    const ViewTemplate* effect = Resources::LoadTemplate("CoinVFX");
    if (!effect) return;
    ViewObject& vfx = Instantiate(*effect, &parent);
    vfx.SetPosition(worldPosition);
    if (auto* flight = vfx.GetComponent<CoinFlight>()) flight->unscaledTime = true;
    if (auto* clips = vfx.GetComponent<Animator>()) clips->unscaledTime = true;
    // Built by appending: GCC 12 warns (wrongly) on "+" + std::to_string at -O3.
    std::string amount = "+";
    amount += std::to_string(coins);
    std::vector<Graphic*> graphics;
    vfx.GetComponentsInChildren(graphics);
    for (Graphic* graphic : graphics) {
        // It lands on the balance and its get-coins control.
        graphic->raycastTarget = false;
        if (auto* label = dynamic_cast<Text*>(graphic)) label->text = amount;
    }
}

}  // namespace quorvel
