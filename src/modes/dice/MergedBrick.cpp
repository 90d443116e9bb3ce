/*
 * Turns a die with a tween run on its own view, and gives the largest number a sprite in place of
 * its text, in the theme's last colours.
 */
#include "modes/dice/MergedBrick.h"

#include <utility>

#include "board/MoveHelper.h"
#include "engine/ViewObject.h"

namespace quorvel {

void MergedBrick::DoRotate(Rotation targetRotation, std::function<void()> onComplete) {
    Object().StartRoutine(MoveHelper::DoRotation(Object(), targetRotation, std::move(onComplete)));
}

void MergedBrick::UpdateColors(const ThemePreset& theme) {
    if (!IsMaxNumber()) {
        NumberedBrick::UpdateColors(theme);
        return;
    }
    // The top face ignores the colour index and the label type.
    if (label) label->SetEnabled(false);
    if (labelImage) {
        labelImage->SetEnabled(true);
        labelImage->sprite = xBrick;
        // Calling back() on an empty list is undefined, so a theme without colours leaves the
        // current one.
        if (!theme.labelColors.empty()) labelImage->color = theme.labelColors.back();
    }
    if (sprite && !theme.spriteColors.empty()) sprite->color = theme.spriteColors.back();
}

}  // namespace quorvel
