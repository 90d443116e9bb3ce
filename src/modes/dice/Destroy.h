#pragma once
// Sits on the image child of every die (tagged "ImageMergedBrick"). While the hammer is armed
// a tap on a die of the board removes it; the game then charges the coins and saves.

#include <vector>

#include "engine/Component.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace quorvel {

class ViewObject;

class Destroy : public Component, public PointerClickHandler {
public:
    static constexpr const char* ImageTag = "ImageMergedBrick";

    // The hammer drawn over the die while armed.
    Ref<ViewObject> HammerImg;

    void ActivateHammer();
    void DeactivateHammer();
    // The die is on the board when its image's parent's parent is the board ("Field").
    bool IsOnBoard() const;

    void OnPointerClick(const PointerEventData& data) override;

    // Shows or hides the hammer over every die image of the scene that lies on the board;
    // returns those images.
    static std::vector<Ref<Destroy>> SetHammersOnBoard(bool active);

protected:
    void Start() override;
};

}  // namespace quorvel
