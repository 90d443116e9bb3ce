#pragma once
// Flipping the carousel by other means than a tap on its arrows: a key, or a horizontal swipe
// on the bar, the scores or the carousel's strip (never on the board or the mode's pieces,
// where drags play). Either presses the arrow, so a flip is a tap on it in every respect.

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace quorvel {

// Presses the arrow if a tap would reach it. The pause screen hides the carousel, so from there
// the pause ends first: the flip leaves the paused game for the next one. Behind a dialog, a
// panel or an advertisement nothing flips.
void FlipCarousel(const Ref<Button>& arrow, const Ref<Toggle>& pause);

// A strip that flips the carousel when a finger sweeps across it: the sweep goes as far as
// `SwipeDistance` sideways and more sideways than up or down. Leftwards shows the next mode,
// as though the strip were pulled along.
class CarouselSwipe : public Component, public DragHandler {
public:
    // Layout units.
    static constexpr float SwipeDistance = 120.0f;

    Ref<Button> previous;
    Ref<Button> next;
    Ref<Toggle> pause;

    void OnEndDrag(const PointerEventData& data) override;
};

}  // namespace quorvel
