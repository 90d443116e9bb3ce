#include "shell/FirstRunHint.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/ReducedMotion.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"

namespace quorvel {

bool FirstRunHint::IsSeen() const {
    return PrefStore::Current().GetInt(preferenceKey, 0) != 0;
}

void FirstRunHint::Awake() {
    if (IsSeen()) {
        Object().SetActive(false);
        return;
    }
    pressesAtStart = Engine::Current().GetInput().PressCount();
}

void FirstRunHint::Dismiss() {
    PrefStore::Current().SetInt(preferenceKey, 1);
    Object().SetActive(false);
}

void FirstRunHint::Update() {
    // A key played is as good as a press: the player has found how to play.
    if (Engine::Current().GetInput().PressCount() != pressesAtStart || Input::AnyKeyDown()) {
        Dismiss();
        return;
    }
    if (!hand || elapsed >= GestureSeconds * Gestures) return;
    // With less motion the hand rests where the gesture starts.
    if (ReducedMotion::IsOn()) {
        hand->Rect().anchoredPosition = from;
        hand->Rect().localScale = {1.0f, 1.0f, 1.0f};
        hand->groupAlpha = 1.0f;
        elapsed = GestureSeconds * Gestures;
        return;
    }
    // Unscaled: a locked or paused mode still shows how it is played.
    elapsed = std::min(elapsed + Time::UnscaledDeltaTime(), GestureSeconds * Gestures);
    const float phase = std::fmod(elapsed, GestureSeconds) / GestureSeconds;
    // Press (a short dip), carry with an ease, lift and rest at the end.
    const float carry = std::clamp((phase - 0.15f) / 0.6f, 0.0f, 1.0f);
    const float eased = carry * carry * (3.0f - 2.0f * carry);
    LayoutRect& rect = hand->Rect();
    rect.anchoredPosition = Lerp(from, to, eased);
    const float press = phase < 0.15f ? 1.0f - 0.12f * std::sin(phase / 0.15f * 3.14159f) : 1.0f;
    rect.localScale = {press, press, 1.0f};
    hand->groupAlpha = phase > 0.85f ? std::max(0.0f, 1.0f - (phase - 0.85f) / 0.15f) : 1.0f;
    if (elapsed >= GestureSeconds * Gestures) hand->groupAlpha = 0.0f;
    Engine::Current().RequestFrame();
}

}  // namespace quorvel
