#pragma once
// The entry of the app: owns the one live mode, flips the carousel, shows a locked mode behind
// its price, turns a completed unlock into a playable mode, shows the game-over panel and
// shrinks or restores the board.

#include <string>
#include <vector>

#include "app/GamePreset.h"
#include "board/BaseGameController.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Text.h"
#include "shell/FirstRunHint.h"
#include "shell/HintPlate.h"
#include "shell/MonetizeButton.h"
#include "shell/PriceLabel.h"
#include "shell/UnlockNotice.h"

namespace quorvel {

class GameSelector : public Component {
public:
    static const std::string BigField;
    static const std::string MiddleField;
    static const std::string SmallField;
    // Its reasons to hold the engine's time.
    static constexpr const char* LockedTimeHold = "LockedMode";
    static constexpr const char* MinimisedTimeHold = "Minimised";

    std::vector<GamePreset> gamePresets;
    Ref<ViewObject> navigation;
    Ref<ViewObject> fieldBlocker;
    Ref<Button> next;
    Ref<Button> previous;
    std::vector<Ref<Toggle>> toggles;
    // Says which mode is current, in the name the player reads.
    Ref<Text> title;
    Ref<PriceLabel> priceLabel;
    Ref<MonetizeButton> monetizeButton;
    Ref<ViewObject> gameOver;
    // Optional: names a mode as it is unlocked.
    Ref<UnlockNotice> unlockNotice;
    // Where a playable mode's first-run hint shows its rule.
    Ref<HintPlate> hintPlate;
    // The layer of the scene the mode's board is created in: above the background, below the
    // overlays (price, blocker, game-over panel) that must cover it.
    Ref<ViewObject> gameParent;

    int currentGameIndex = 0;
    Ref<BaseGameController> currentGame;

    void UpdateCurrentGame();
    void OnNextClick();
    void OnPreviousClick();
    // Goes straight to the mode at this place of the carousel (its page dot's tap).
    void Select(int index);
    void OnGamePurchased();
    void OnGameOver();
    void MinimizeCurrentGame(bool value);
    void MaximizeCurrentGame();
    void ResetTriggers();

protected:
    // Start-up runs at creation, so the mode exists (and is named) before its first frame.
    void Awake() override;

private:
    bool IsAvailable(const GamePreset& preset) const;
    FirstRunHint* CurrentHint() const;
    void SetFieldTrigger(const std::string& trigger);
    void RevealUnlocked(const GamePreset& preset);
    static void Show(const Ref<ViewObject>& object, bool visible);

    Subscription nextClick;
    Subscription previousClick;
    Subscription purchaseComplete;
    Subscription gameOverSubscription;
};

}  // namespace quorvel
