#include "modes/dice/DestroyButton.h"

#include "modes/dice/Destroy.h"
#include "platform/Button.h"
#include "platform/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

void DestroyButton::Start() {
    agreeToDestroy = false;
}

void DestroyButton::Update() {
    SetToggleEnabled(UserProgress::Current().Coins() < Price);
}

void DestroyButton::OnPointerClick(const PointerEventData&) {
    if (agreeToDestroy) {
        agreeToDestroy = false;
        hammers = Destroy::SetHammersOnBoard(false);
        return;
    }
    if (UserProgress::Current().Coins() < Price) {
        SetToggleEnabled(true);
        return;
    }
    SetToggleEnabled(false);
    agreeToDestroy = true;
    hammers = Destroy::SetHammersOnBoard(true);
}

void DestroyButton::SetToggleEnabled(bool enabled) {
    if (!HammerToggleButton) return;
    auto* toggle = HammerToggleButton->GetComponent<Toggle>();
    if (!toggle) return;
    toggle->SetEnabled(enabled);
    // What the toggle shows is the shortfall of coins; once the player can pay it is wrong.
    if (!enabled) toggle->SetIsOnWithoutNotify(false);
}

}  // namespace quorvel
