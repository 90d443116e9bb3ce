#pragma once
// The hammer button of the dice game: with enough coins a click arms the hammer and shows it
// over every die on the board; a second click disarms it for free. The die the player then
// taps is removed by its own Destroy component, and the game charges the coins.

#include <vector>

#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/Ref.h"

namespace quorvel {

class Destroy;
class ViewObject;

class DestroyButton : public Component, public PointerClickHandler {
public:
    static constexpr const char* ObjectName = "HammerToggle";
    // Coins one removal costs; the button arms only when the player can pay it.
    static constexpr int Price = 25;

    // Holds the toggle control that takes the clicks while the player cannot pay.
    Ref<ViewObject> HammerToggleButton;
    bool agreeToDestroy = false;
    // The die images found by the last search.
    std::vector<Ref<Destroy>> hammers;

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetToggleEnabled(bool enabled);
};

}  // namespace quorvel
