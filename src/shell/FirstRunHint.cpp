/*
 * Shows a looping hand gesture and a rule until a press counts as play, then stores that the hint
 * was seen. Update checks for a new press before it moves the hand, so presses are still noticed
 * after the gestures have ended. Dismiss and Withhold both deactivate the object, and OnDisable
 * then clears the plate; only Dismiss writes the preference.
 */
#include "shell/FirstRunHint.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PrefStore.h"
#include "engine/ReducedMotion.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "shell/HintPlate.h"

namespace quorvel {

bool FirstRunHint::IsSeen() const {
    return PrefStore::Current().GetInt(preferenceKey, 0) != 0;
}

void FirstRunHint::Awake() {
    if (IsSeen()) {
        Object().SetActive(false);
        return;
    }
    // Presses made before the hint came up are not taken for play.
    pressesSeen = Engine::Current().GetInput().PressCount();
}

void FirstRunHint::ShowOn(HintPlate& plate) {
    if (!Object().ActiveSelf()) return;
    plate_ = Ref<HintPlate>(plate);
    plate.Show(rule);
}

void FirstRunHint::Withhold() {
    Object().SetActive(false);
}

void FirstRunHint::Dismiss() {
    PrefStore::Current().SetInt(preferenceKey, 1);
    Object().SetActive(false);
}

void FirstRunHint::OnDisable() {
    if (plate_) plate_->Hide();
    plate_.Reset();
}

namespace {

bool IsWithin(const ViewObject* object, const ViewObject* root) {
    for (const ViewObject* o = object; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

bool Holds(const ViewObject& object, Point2 world) {
    const Point2 local = object.WorldMatrix().Inverse().Apply(world);
    const Point2 min = object.RectMin();
    const Point2 size = object.RectSize();
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x &&
           local.y <= min.y + size.y;
}

}  // namespace

// What the press hit decides first: a hit outside the play area does not count, even over the
// board. The board's rectangle is tried only when nothing was hit.
bool FirstRunHint::PressPlays() const {
    const Input& input = Engine::Current().GetInput();
    if (const ViewObject* hit = input.PressHit()) return playArea && IsWithin(hit, playArea.Get());
    return board && Holds(*board, input.PressPosition());
}

void FirstRunHint::Update() {
    const long presses = Engine::Current().GetInput().PressCount();
    if (presses != pressesSeen) {
        pressesSeen = presses;
        if (PressPlays()) {
            Dismiss();
            return;
        }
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
    // Runs from 0 to 1 within each gesture. At 2.4 s it is 0.5, so carry is 0.35 / 0.6 = 0.58 and
    // the hand is about 62% of the way.
    const float phase = std::fmod(elapsed, GestureSeconds) / GestureSeconds;
    // Press (a short dip), carry with an ease, lift and rest at the end.
    const float carry = std::clamp((phase - 0.15f) / 0.6f, 0.0f, 1.0f);
    const float eased = carry * carry * (3.0f - 2.0f * carry);
    LayoutRect& rect = hand->Rect();
    rect.anchoredPosition = Lerp(from, to, eased);
    // Shrinks to 0.88 at phase 0.075 and is back at full size when the carry begins.
    const float press = phase < 0.15f ? 1.0f - 0.12f * std::sin(phase / 0.15f * 3.14159f) : 1.0f;
    rect.localScale = {press, press, 1.0f};
    hand->groupAlpha = phase > 0.85f ? std::max(0.0f, 1.0f - (phase - 0.85f) / 0.15f) : 1.0f;
    // At the very end the phase wraps to about 0, which would show the hand in full again.
    if (elapsed >= GestureSeconds * Gestures) hand->groupAlpha = 0.0f;
    Engine::Current().RequestFrame();
}

}  // namespace quorvel
