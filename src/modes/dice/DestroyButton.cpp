#include "modes/dice/DestroyButton.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "modes/dice/Destroy.h"
#include "progress/UserProgress.h"

namespace quorvel {

void DestroyButton::Start() {
    agreeToDestroy = false;
}

void DestroyButton::Update() {
    SetToggleEnabled(UserProgress::Current().Coins() < price);
    // The shortfall answers a press in play; a pause (or anything else that stops the game)
    // puts it away, so it never stands over the pause screen.
    if (Time::TimeScale() <= 0.0f) HideShortfall();
    ShowArmed();
}

void DestroyButton::OnPointerClick(const PointerEventData&) {
    // Tested before the coins, so an armed hammer can still be cancelled when the balance has
    // fallen below the price.
    if (agreeToDestroy) {
        agreeToDestroy = false;
        hammers = Destroy::SetHammersOnBoard(false);
        ShowArmed();
        return;
    }
    // At a price of 25, 24 coins only enable the toggle, while exactly 25 arm the hammer.
    if (UserProgress::Current().Coins() < price) {
        SetToggleEnabled(true);
        return;
    }
    SetToggleEnabled(false);
    agreeToDestroy = true;
    hammers = Destroy::SetHammersOnBoard(true);
    ShowArmed();
}

void DestroyButton::ShowArmed() {
    if (armedView && armedView->ActiveSelf() != agreeToDestroy)
        armedView->SetActive(agreeToDestroy);
    if (Image* image = icon.Get()) image->sprite = agreeToDestroy ? "close" : "hammer";
}

void DestroyButton::HideShortfall() {
    if (!HammerToggleButton) return;
    if (auto* toggle = HammerToggleButton->GetComponent<Toggle>())
        toggle->SetIsOnWithoutNotify(false);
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
