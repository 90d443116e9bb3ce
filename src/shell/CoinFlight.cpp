#include "shell/CoinFlight.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ReducedMotion.h"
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
    if (!flying) return;
    elapsed += Time::DeltaTime();
    const float t =
        std::clamp((elapsed - delay) / ReducedMotion::Shorten(flightSeconds), 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    // An arc: up first, then across.
    Point2 p = Lerp(from, to, eased);
    p.y += (1.0f - (2.0f * eased - 1.0f) * (2.0f * eased - 1.0f)) * 120.0f *
           Object().Parent()->WorldMatrix().d;
    Object().SetPosition(p);
    const float size = 1.0f - 0.5f * eased;
    Object().Rect().localScale = {size, size, 1.0f};
    if (t >= 1.0f) flying = false;
}

}  // namespace quorvel
