/*
 * Shows one ring by tinting its image and marks and by firing animator triggers. A missing image,
 * animator or mark is skipped.
 */
#include "modes/rings/Ring.h"

#include "engine/ViewObject.h"

namespace quorvel {

namespace {
constexpr ColorRgba Transparent{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void Ring::Awake() {
    image = Object().GetComponent<Image>();
    animator = Object().GetComponent<Animator>();
}

void Ring::SetColor(ColorRgba color) {
    if (image) image->color = color;
    SetTrigger(colorTrigger);
}

void Ring::SetMark(const std::string& sprite, ColorRgba color) {
    for (const Ref<Image>& mark : marks) {
        if (!mark) continue;
        mark->sprite = sprite;
        mark->color = color;
    }
}

// The marks keep their sprites and only turn transparent, so a ring coloured afterwards without
// SetMark shows no mark.
void Ring::Clear() {
    if (image) image->color = Transparent;
    for (const Ref<Image>& mark : marks)
        if (mark) mark->color = Transparent;
}

void Ring::Fade() {
    SetTrigger(fadeTrigger);
}

void Ring::SetTrigger(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace quorvel
