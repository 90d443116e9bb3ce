#pragma once
// The hammer button of the dice game: with enough coins a click arms the hammer and shows it
// over every die on the board; a second click disarms it for free. The die the player then
// taps is removed by its own Destroy component, and the game charges the coins. While armed
// the button says so: its armed view ("Tap a die") shows and its icon offers to cancel.

#include <vector>

#include "engine/Control.h"
#include "engine/PointerEvents.h"
#include "engine/Ref.h"

namespace quorvel {

class Destroy;
class Image;
class ViewObject;

class DestroyButton : public Control, public PointerClickHandler {
public:
    DestroyButton() { role = "toggle"; }

    static constexpr const char* ObjectName = "HammerToggle";

    // Editor-set: coins one removal costs; the button arms only when the player can pay it.
    int price = 25;
    // Holds the toggle control that takes the clicks while the player cannot pay.
    Ref<ViewObject> HammerToggleButton;
    // Shown while armed.
    Ref<ViewObject> armedView;
    // The button's icon: the hammer, or the cancel mark while armed.
    Ref<Image> icon;
    bool agreeToDestroy = false;
    // The die images found by the last search.
    std::vector<Ref<Destroy>> hammers;

    void OnPointerClick(const PointerEventData& data) override;
    // Armed or not.
    std::optional<bool> State() const override { return agreeToDestroy; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetToggleEnabled(bool enabled);
    void HideShortfall();
    void ShowArmed();
};

}  // namespace quorvel
