#include "app/GameSelector.h"

#include <stdexcept>

#include "app/ModeTable.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "progress/Daily.h"
#include "progress/UserProgress.h"
#include "shell/GameOverPanel.h"

namespace quorvel {

const std::string GameSelector::BigField = "Big";
const std::string GameSelector::MiddleField = "Middle";
const std::string GameSelector::SmallField = "Small";

void GameSelector::Awake() {
    if (gamePresets.empty()) throw std::runtime_error("GameSelector: no game presets");
    const std::string& saved = UserProgress::Current().CurrentGameId();
    // Stays 0 when no preset bears the saved name.
    currentGameIndex = 0;
    for (size_t i = 0; i < gamePresets.size(); ++i) {
        if (gamePresets[i].name == saved) {
            currentGameIndex = static_cast<int>(i);
            break;
        }
    }
    UpdateCurrentGame();
    if (next) nextClick = next->onClick.Subscribe([this] { OnNextClick(); });
    if (previous) previousClick = previous->onClick.Subscribe([this] { OnPreviousClick(); });
    if (monetizeButton)
        purchaseComplete =
            monetizeButton->PurchaseComplete().Subscribe([this] { OnGamePurchased(); });
}

// A price of 0 or less needs no purchase record. Other modes are looked up by name, so renaming a
// preset locks it again for players who bought it.
bool GameSelector::IsAvailable(const GamePreset& preset) const {
    return preset.price.value <= 0 || UserProgress::Current().IsItemPurchased(preset.name);
}

FirstRunHint* GameSelector::CurrentHint() const {
    return currentGame ? currentGame->Object().GetComponentInChildren<FirstRunHint>() : nullptr;
}

void GameSelector::Show(const Ref<ViewObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void GameSelector::UpdateCurrentGame() {
    // The old and the new board never exist side by side. The old one's move in flight ends
    // first, so it is saved as the player saw it.
    gameOverSubscription.Reset();
    if (currentGame) currentGame->FinishMoveNow();
    if (currentGame) ViewObject::DestroyImmediate(currentGame->Object());
    currentGame.Reset();
    // Past midnight the day's game is the new day's board.
    daily::Refresh();

    const GamePreset& preset = gamePresets.at(static_cast<size_t>(currentGameIndex));
    if (const ModeRegistration* mode = FindMode(preset.gameTemplate)) RegisterModeTemplates(*mode);
    const ViewTemplate* viewTemplate = Resources::LoadTemplate(preset.gameTemplate);
    if (!viewTemplate)
        throw std::runtime_error("preset \"" + preset.name + "\": no view template \"" +
                                 preset.gameTemplate + "\"");
    ViewObject& object = Instantiate(*viewTemplate, gameParent.Get());
    object.SetName(preset.name);
    currentGame = Ref<BaseGameController>(object.GetComponent<BaseGameController>());
    if (!currentGame)
        throw std::runtime_error("template \"" + preset.gameTemplate + "\": no board controller");

    UserProgress::Current().SetCurrentGameId(preset.name);
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]) toggles[i]->SetIsOn(static_cast<int>(i) == currentGameIndex);
    if (title) title->text = preset.title;
    Show(gameOver, false);

    bool available = IsAvailable(preset);
    Time::HoldTime(LockedTimeHold, !available);
    Show(priceLabel ? Ref<ViewObject>(priceLabel->Object()) : Ref<ViewObject>(), !available);
    Show(monetizeButton ? Ref<ViewObject>(monetizeButton->Object()) : Ref<ViewObject>(),
         !available);
    Show(fieldBlocker, !available);
    // A hint teaches a mode that can be played: behind a lock it waits, unseen, for the unlock.
    if (FirstRunHint* hint = CurrentHint()) {
        if (!available)
            hint->Withhold();
        else if (hintPlate)
            hint->ShowOn(*hintPlate);
    }

    if (!available) {
        if (priceLabel) priceLabel->SetPrice(preset.name, preset.price);
        SetFieldTrigger(MiddleField);
        // Last: a stored progress that covers the price completes here, which re-enters
        // UpdateCurrentGame through OnGamePurchased.
        if (monetizeButton) monetizeButton->SetPrice(preset.name, preset.price);
        return;
    }
    gameOverSubscription = currentGame->GameOver.Subscribe([this] {
        // Today's game, or yesterday's finished past midnight, keeps the streak; replaying an
        // older day (a friend's) does not fill a gap.
        const std::optional<daily::Date> day = daily::Chosen();
        if (day && daily::DayNumber(*day) >= daily::DayNumber(daily::Today()) - 1)
            daily::RecordFinished(PrefStore::Current(), *day);
        OnGameOver();
    });
    // A finished day's game shows its result until the next day.
    UserProgress& progress = UserProgress::Current();
    if (daily::Chosen()) {
        auto state = progress.GetGameState<GameState>(progress.CurrentStateKey());
        if (state && state->IsGameOver()) OnGameOver();
    }
}

void GameSelector::OnNextClick() {
    currentGameIndex = (currentGameIndex + 1) % static_cast<int>(gamePresets.size());
    UpdateCurrentGame();
}

void GameSelector::OnPreviousClick() {
    currentGameIndex -= 1;
    // The remainder of -1 would stay negative in C++, so the size is added instead: with five
    // modes, 0 goes to -1 and then to 4.
    if (currentGameIndex < 0) currentGameIndex += static_cast<int>(gamePresets.size());
    UpdateCurrentGame();
}

void GameSelector::Select(int index) {
    if (index == currentGameIndex || index < 0 || index >= static_cast<int>(gamePresets.size()))
        return;
    currentGameIndex = index;
    UpdateCurrentGame();
}

void GameSelector::OnGamePurchased() {
    const GamePreset& preset = gamePresets.at(static_cast<size_t>(currentGameIndex));
    UserProgress::Current().OnItemPurchased(preset.name);
    UpdateCurrentGame();
    RevealUnlocked(preset);
}

// The new board starts at the size the locked one stood at and grows to its own, as the notice
// names the mode.
void GameSelector::RevealUnlocked(const GamePreset& preset) {
    if (currentGame && currentGame->fieldAnimator) {
        currentGame->fieldAnimator->Complete(MiddleField);
        SetFieldTrigger(BigField);
    }
    if (unlockNotice) unlockNotice->Show(preset.title);
}

void GameSelector::OnGameOver() {
    // A game that ended without a move (the falling mode's bricks fall by themselves) has not
    // taught its mode: the hint waits for the next game.
    if (FirstRunHint* hint = CurrentHint()) hint->Withhold();
    // The panel dims the board once its last move has played out; then it steps back.
    if (auto* panel = gameOver ? gameOver->GetComponent<GameOverPanel>() : nullptr) {
        panel->board = Ref<ViewObject>(currentGame->Object());
        panel->onSettled = [this] { SetFieldTrigger(MiddleField); };
    }
    Show(gameOver, true);
}

void GameSelector::MinimizeCurrentGame(bool value) {
    if (!value) {
        MaximizeCurrentGame();
        return;
    }
    Time::HoldTime(MinimisedTimeHold, true);
    SetFieldTrigger(SmallField);
    Show(navigation, false);
}

void GameSelector::MaximizeCurrentGame() {
    bool available = IsAvailable(gamePresets.at(static_cast<size_t>(currentGameIndex)));
    // UpdateCurrentGame hides the panel and OnGameOver shows it, so its own flag tells whether
    // this board has finished.
    bool over = gameOver && gameOver->ActiveSelf();
    // A locked mode keeps its own hold; a finished game runs on as it did before the pause.
    Time::HoldTime(MinimisedTimeHold, false);
    if (available && !over) {
        SetFieldTrigger(BigField);
        Show(navigation, true);
        return;
    }
    SetFieldTrigger(MiddleField);
    Show(navigation, true);
    Show(fieldBlocker, true);
}

void GameSelector::ResetTriggers() {
    if (!currentGame || !currentGame->fieldAnimator) return;
    currentGame->fieldAnimator->ResetTrigger(BigField);
    currentGame->fieldAnimator->ResetTrigger(MiddleField);
    currentGame->fieldAnimator->ResetTrigger(SmallField);
}

// Clears earlier requests first, so a size asked for but not yet taken up, as in a quick pause and
// resume, cannot compete with the new one.
void GameSelector::SetFieldTrigger(const std::string& trigger) {
    ResetTriggers();
    if (currentGame && currentGame->fieldAnimator) currentGame->fieldAnimator->SetTrigger(trigger);
}

}  // namespace quorvel
