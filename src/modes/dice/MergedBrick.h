#pragma once
// The die of the dice mode: a numbered brick whose largest number is drawn with a special face
// on the theme's last colours, and which can turn.

#include <functional>
#include <string>

#include "board/NumberedBrick.h"

namespace quorvel {

class MergedBrick : public NumberedBrick {
public:
    // Sprite of the largest number's face (editor-set).
    std::string xBrick;
    int maxNumber = 7;

    // Turns the die's own view to this local rotation (the rotation tween), then onComplete.
    void DoRotate(Rotation targetRotation, std::function<void()> onComplete);

    void UpdateColors(const ThemePreset& theme) override;

private:
    bool IsMaxNumber() const { return number == maxNumber; }
};

}  // namespace quorvel
