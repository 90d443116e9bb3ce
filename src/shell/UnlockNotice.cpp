/*
 * Runs a short-lived plate: Show rewinds the clock and activates it, then Update sets its opacity
 * and requests another frame until the time is up.
 */
#include "shell/UnlockNotice.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"

namespace quorvel {

void UnlockNotice::Show(const std::string& what) {
    if (line) line->text = what + " unlocked";
    elapsed = 0.0f;
    if (plate) {
        plate->groupAlpha = 0.0f;
        plate->SetActive(true);
    }
    Play(sound);
    Engine::Current().RequestFrame();
}

void UnlockNotice::Update() {
    if (!plate || !plate->ActiveSelf()) return;
    elapsed += Time::UnscaledDeltaTime();
    if (elapsed >= ShowSeconds) {
        plate->SetActive(false);
        return;
    }
    // Distance to the nearer end over the fade time: 0.4 at 0.1 s and again at 2.1 s.
    plate->groupAlpha =
        std::clamp(std::min(elapsed, ShowSeconds - elapsed) / FadeSeconds, 0.0f, 1.0f);
    Engine::Current().RequestFrame();
}

}  // namespace quorvel
