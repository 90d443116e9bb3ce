/*
 * Turns a sideways drag into a tap at the centre of an arrow, provided a tap can reach it.
 */
#include "app/CarouselFlip.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ViewObject.h"

namespace quorvel {

void FlipCarousel(const Ref<Button>& arrow, const Ref<Toggle>& pause) {
    if (!arrow) return;
    ViewObject& canvas = Engine::Current().Canvas();
    if (pause && pause->IsOn() && TapReaches(canvas, pause->Object())) pause->SetIsOn(false);
    // Asked only after the pause has ended, as the arrow may be out of reach until then.
    if (!TapReaches(canvas, arrow->Object())) return;
    const auto corners = arrow->Object().GetWorldCorners();
    SendTap(arrow->Object(), (corners[0] + corners[2]) * 0.5f);
}

void CarouselSwipe::OnEndDrag(const PointerEventData& data) {
    const Point2 sweep = data.position - data.pressPosition;
    const float distance = SwipeDistance * Engine::Current().CanvasScale();
    // A sweep of 200 by 140 units is long enough but too steep: 200 is under 1.5 * 140 = 210.
    if (std::abs(sweep.x) < distance || std::abs(sweep.x) <= 1.5f * std::abs(sweep.y)) return;
    FlipCarousel(sweep.x < 0.0f ? next : previous, pause);
}

}  // namespace quorvel
