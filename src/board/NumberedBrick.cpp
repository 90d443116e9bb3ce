/*
 * Keeps a brick's number and colour index, paints them with the current theme and runs its
 * motions. The index picks the entries from the theme's lists; UpdateColors applies them when the
 * index is set, at Start and on each theme change. Moves are MoveHelper routines started on the
 * brick's own object, and a walk is a chain of such moves in which each completion starts the
 * next.
 */
#include "board/NumberedBrick.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/MoveHelper.h"
#include "engine/Animator.h"
#include "engine/ViewObject.h"
#include "themes/ThemeController.h"

namespace quorvel {

namespace {
// The entry at the clamped index; null for an empty list (a theme that breaks its contract
// leaves the brick as it was rather than crash).
template <typename T>
const T* Clamped(const std::vector<T>& list, int index) {
    // This test must come first: with an empty list the clamp's upper bound would be -1, below its
    // lower bound, which std::clamp does not allow. With three entries, index 7 gives entry 2 and
    // index -1 gives entry 0.
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}
}  // namespace

void NumberedBrick::SetNumber(int value) {
    number = value;
    if (label) label->text = std::to_string(value);
}

// Without a current theme the index is only stored, and a later UpdateColors shows it.
void NumberedBrick::SetColorIndex(int value) {
    colorIndex = value;
    if (auto theme = ThemeController::Instance().CurrentTheme()) UpdateColors(*theme);
}

void NumberedBrick::DoLocalMove(Point2 position, std::function<void()> onComplete) {
    Object().StartRoutine(
        MoveHelper::DoLocalMove(Object(), position, moveDuration, std::move(onComplete)));
}

void NumberedBrick::DoLocalFall(Point2 position, std::function<void()> onComplete) {
    Object().StartRoutine(MoveHelper::DoLocalMove(Object(), position, moveDuration,
                                                  std::move(onComplete), fallEasing));
}

void NumberedBrick::DoLocalPath(std::vector<Point2> path, std::function<void()> onComplete) {
    // Reversed so that WalkPath can take each next leg cheaply off the end: A, B, C becomes C, B,
    // A, and A is walked first.
    std::reverse(path.begin(), path.end());
    WalkPath(std::move(path), std::move(onComplete));
}

void NumberedBrick::WalkPath(std::vector<Point2> legsReversed, std::function<void()> onComplete) {
    if (legsReversed.empty()) {
        if (onComplete) onComplete();
        return;
    }
    // Each round takes one leg off, so the recursion ends at the empty list. The next leg starts
    // within the completion of the last, so the walk does not pause between positions.
    Point2 next = legsReversed.back();
    legsReversed.pop_back();
    // The leg runs on this brick, so `this` is alive whenever its completion runs.
    DoLocalMove(next,
                [this, rest = std::move(legsReversed), done = std::move(onComplete)]() mutable {
                    WalkPath(std::move(rest), std::move(done));
                });
}

void NumberedBrick::DoLandingAnimation(std::function<void()> onComplete) {
    SetTrigger("Land");
    MoveHelper::DelayedCall(Object(), AnimationSeconds, std::move(onComplete));
}

void NumberedBrick::DoMergingAnimation(std::function<void()> onComplete) {
    SetTrigger("Merge");
    MoveHelper::DelayedCall(Object(), AnimationSeconds, std::move(onComplete));
}

void NumberedBrick::DoBlinkingAnimation() {
    SetTrigger("Blink");
}

void NumberedBrick::DoStopBlinking() {
    SetTrigger("Default");
}

void NumberedBrick::SetTrigger(const char* trigger) {
    // A brick without an Animator skips the trigger, yet landing and merging still complete, as
    // their delay is timed separately.
    if (auto* animator = Object().GetComponent<Animator>()) animator->SetTrigger(trigger);
}

// Each list is clamped by its own length: index 9 with 12 sprites and 8 label colours shows sprite
// 9 in colour 7.
void NumberedBrick::UpdateColors(const ThemePreset& theme) {
    const bool asText = theme.label.labelType == LabelType::Text;
    if (label) {
        label->SetEnabled(asText);
        if (auto* color = Clamped(theme.labelColors, colorIndex)) label->color = *color;
    }
    if (labelImage) {
        labelImage->SetEnabled(!asText);
        if (!asText && theme.label.collection) {
            if (auto* name = Clamped(theme.label.collection->sprites, colorIndex))
                labelImage->sprite = *name;
            if (auto* color = Clamped(theme.labelColors, colorIndex)) labelImage->color = *color;
        }
    }
    if (sprite) {
        if (auto* color = Clamped(theme.spriteColors, colorIndex)) sprite->color = *color;
    }
}

void NumberedBrick::Start() {
    ThemeController& themes = ThemeController::Instance();
    if (auto theme = themes.CurrentTheme()) UpdateColors(*theme);
    // The handler captures a bare `this`, so OnDestroy has to drop the subscription.
    themeSubscription =
        themes.ThemeChanged.Subscribe([this](const ThemePreset& theme) { UpdateColors(theme); });
}

void NumberedBrick::OnDestroy() {
    themeSubscription.Reset();
    isDestroyed = true;
}

}  // namespace quorvel
