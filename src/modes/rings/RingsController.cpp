/*
 * Keeps a cell's three states and the rings that show them. A placed piece goes through
 * Merge(values), which writes the states, recolours and then tests for a single colour. Clearing
 * empties the states first and fades the rings later in a routine, so during ClearDelay the
 * picture lags behind the states. Without a current theme the states still change and only the
 * colouring is skipped.
 */
#include "modes/rings/RingsController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ViewObject.h"
#include "themes/ThemeController.h"

namespace quorvel {

namespace {
std::shared_ptr<const ThemePreset> CurrentTheme() {
    return ThemeController::Instance().CurrentTheme();
}

// Tests the upper end only: with 5 ring colours, 4 passes and 5 throws. UpdateColors skips
// negative states before it calls this.
void RequireColor(const ThemePreset& theme, int color) {
    if (color >= static_cast<int>(theme.spriteColors.size()))
        throw std::runtime_error(RingsController::NotEnoughColors);
}

template <typename T>
const T* EntryAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}
}  // namespace

Point2 RingsController::Position() const {
    return Object().Position();
}

int RingsController::FreeStates() const {
    return static_cast<int>(std::count(ringStates.begin(), ringStates.end(), emptyColor));
}

std::vector<int> RingsController::GetColors() const {
    std::vector<int> colors;
    for (int state : ringStates)
        if (state != emptyColor) colors.push_back(state);
    return colors;
}

bool RingsController::HasColor(int color) const {
    return std::find(ringStates.begin(), ringStates.end(), color) != ringStates.end();
}

// A cell {2, -1, -1} takes {-1, 0, 1} but refuses {0, -1, -1}, whose big ring is already taken.
bool RingsController::CanMerge(const RingStates& values) const {
    for (size_t i = 0; i < ringStates.size(); ++i)
        if (values[i] != emptyColor && ringStates[i] != emptyColor) return false;
    return true;
}

void RingsController::Merge(const RingStates& values) {
    for (size_t i = 0; i < ringStates.size(); ++i)
        if (values[i] != emptyColor) ringStates[i] = values[i];
    // Recolouring comes before the check because a MergeColor listener may empty the states;
    // recolouring after that would blank the rings at once instead of letting them fade.
    Recolour();
    CheckForOneColor();
}

void RingsController::Merge(int index, int value) {
    // A negative index turns into a huge one in the cast, so at() throws for it as it does for 3.
    int& state = ringStates.at(static_cast<size_t>(index));
    if (state != emptyColor) return;
    state = value;
    Recolour();
}

void RingsController::Clear(int color) {
    Object().StartRoutine(ClearColors(color));
}

// Not a coroutine itself, so the colour check runs and throws at the call, before ClearColorsSteps
// is started.
Routine RingsController::ClearColors(int color) {
    if (auto theme = CurrentTheme()) RequireColor(*theme, color);
    return ClearColorsSteps(color);
}

Routine RingsController::ClearColorsSteps(int color) {
    // Once the states are empty they no longer tell which rings to fade. Clearing 2 from {2, 0, 2}
    // leaves {-1, 0, -1} and remembers positions 0 and 2.
    std::vector<size_t> cleared;
    for (size_t i = 0; i < ringStates.size(); ++i) {
        if (ringStates[i] != color) continue;
        ringStates[i] = emptyColor;
        cleared.push_back(i);
    }
    co_await WaitSeconds{ClearDelay};
    Animate(color);
    const auto rings = Rings();
    for (size_t i : cleared) {
        // A ring put back into the position during the wait keeps showing; fading it would
        // hide a ring the board holds.
        if (ringStates[i] == emptyColor && rings[i]) rings[i]->Fade();
    }
}

void RingsController::Highlight(bool value) {
    if (outline) outline->Object().SetActive(value);
}

void RingsController::CheckForOneColor() {
    if (FreeStates() > 0) return;
    const int color = ringStates[0];
    if (std::any_of(ringStates.begin(), ringStates.end(), [color](int s) { return s != color; }))
        return;
    MergeColor.Raise(color);
    // Uses the colour read before the event, since a listener may have emptied the states by now.
    Animate(color);
}

void RingsController::Animate(int color) {
    if (auto theme = CurrentTheme()) {
        if (animatedImage) {
            if (const ColorRgba* c = EntryAt(theme->spriteColors, color)) animatedImage->color = *c;
        }
    }
    if (animator) animator->SetTrigger(clearTrigger);
}

void RingsController::UpdateColors(const ThemePreset& theme) {
    // All rings are blanked first because the loop below colours only filled positions; this also
    // removes an old mark when the new colour has none.
    const auto rings = Rings();
    for (const Ref<Ring>& ring : rings)
        if (ring) ring->Clear();
    // The mark of a colour is its label: the theme's sprite for that index, in its label colour.
    const std::vector<std::string>* marks =
        theme.label.labelType == LabelType::Sprite && theme.label.collection
            ? &theme.label.collection->sprites
            : nullptr;
    for (size_t i = 0; i < ringStates.size(); ++i) {
        const int state = ringStates[i];
        if (state < 0) continue;
        RequireColor(theme, state);
        Ring* ring = rings[i].Get();
        if (!ring) continue;
        ring->SetColor(theme.spriteColors[static_cast<size_t>(state)]);
        const std::string* mark = marks ? EntryAt(*marks, state) : nullptr;
        const ColorRgba* markColor = EntryAt(theme.labelColors, state);
        if (mark && markColor) ring->SetMark(*mark, *markColor);
    }
}

void RingsController::Recolour() {
    if (auto theme = CurrentTheme()) UpdateColors(*theme);
}

}  // namespace quorvel
