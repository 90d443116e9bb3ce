#include "shell/GameOverPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ReducedMotion.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "progress/UserProgress.h"
#include "shell/PlaySfx.h"

namespace quorvel {

namespace {

// Nothing of the board moves any more: no routine runs and no clip plays.
bool Settled(const ViewObject& object) {
    if (!object.ActiveInHierarchy()) return true;
    if (object.RunningRoutineCount() > 0) return false;
    if (const auto* animator = object.GetComponent<Animator>();
        animator && animator->IsActiveAndEnabled() && animator->IsPlaying())
        return false;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (!Settled(object.Child(i))) return false;
    return true;
}

float Ease(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

}  // namespace

void GameOverPanel::OnEnable() {
    UserProgress& progress = UserProgress::Current();
    const auto state = progress.GetGameState<GameState>(progress.CurrentStateKey());
    final_ = state ? state->Score() : 0;
    if (coins) {
        // Built by appending: GCC 12 warns (wrongly) on "+" + std::to_string at -O3.
        std::string won = "+";
        won += std::to_string(state ? state->CoinsWon() : 0);
        coins->text = won;
    }
    if (card) restY_ = card->Rect().anchoredPosition.y;
    if (results) results->SetActive(false);
    phase_ = Phase::Settling;
    elapsed_ = 0.0f;
    Lay(0.0f, 0);
    if (veil) veil->SetActive(false);
}

void GameOverPanel::OnDisable() {
    // The veil serves a locked mode too, undimmed; the card rests where it was built.
    if (veil) veil->groupAlpha = 1.0f;
    Lay(1.0f, final_);
}

void GameOverPanel::Lay(float slid, int shownScore) {
    if (card) {
        // From below the board region up to its place, fading in on the way.
        card->Rect().anchoredPosition.y = restY_ - (1.0f - slid) * card->RectSize().y;
        card->groupAlpha = slid;
    }
    if (score) score->text = std::to_string(shownScore);
}

void GameOverPanel::Update() {
    if (phase_ == Phase::In) return;
    // Game time: a pause holds the moment where it is.
    elapsed_ += Time::DeltaTime();
    Engine::Current().RequestFrame();
    switch (phase_) {
        case Phase::Settling:
            if ((board && !Settled(*board)) && elapsed_ < MaxSettleSeconds) return;
            phase_ = Phase::Dimming;
            elapsed_ = 0.0f;
            if (veil) {
                veil->groupAlpha = 0.0f;
                veil->SetActive(true);
            }
            if (onSettled) onSettled();
            return;
        case Phase::Dimming: {
            const float t = std::min(1.0f, elapsed_ / DimSeconds);
            if (veil) veil->groupAlpha = Dim * t;
            if (t < 1.0f) return;
            phase_ = Phase::Sliding;
            elapsed_ = 0.0f;
            Play(sound);
            return;
        }
        case Phase::Sliding: {
            const float t = std::min(1.0f, elapsed_ / ReducedMotion::Shorten(SlideSeconds));
            Lay(Ease(t), 0);
            if (t < 1.0f) return;
            phase_ = Phase::Counting;
            elapsed_ = 0.0f;
            return;
        }
        case Phase::Counting: {
            const float t = std::min(1.0f, elapsed_ / CountSeconds);
            Lay(1.0f, static_cast<int>(std::lround(static_cast<double>(final_) * Ease(t))));
            if (t < 1.0f) return;
            if (results) results->SetActive(true);
            phase_ = Phase::In;
            if (onIn) onIn();
            return;
        }
        case Phase::In:
            return;
    }
}

}  // namespace quorvel
