/*
 * Ties the day's game to its toggle, share button and streak text. The toggle's changes go through
 * Choose, which stores the choice and then has the selector update the game. Update refreshes the
 * rest, and FinishedResult decides both whether the share button shows and what it shares.
 */
#include "app/DailyControls.h"

#include "engine/PrefStore.h"
#include "engine/SystemServices.h"
#include "engine/ViewObject.h"
#include "progress/Daily.h"
#include "progress/UserProgress.h"

namespace quorvel {

void DailyControls::Start() {
    if (toggle) {
        // Set silently and before subscribing, so that showing the stored choice does not run
        // Choose.
        toggle->SetIsOnWithoutNotify(daily::Chosen().has_value());
        changed = toggle->onValueChanged.Subscribe([this](bool on) { Choose(on); });
    }
    if (share)
        shared = share->onClick.Subscribe([this] {
            if (const std::string result = FinishedResult(); !result.empty())
                SystemServices::ShareText(result);
        });
    Update();
}

void DailyControls::Choose(bool dayGame) {
    if (dayGame)
        daily::ChooseToday();
    else
        daily::ChooseFree();
    if (selector) selector->UpdateCurrentGame();
}

// Empty unless a day is chosen and its saved game is over; callers take an empty text to mean not
// finished.
std::string DailyControls::FinishedResult() const {
    const std::optional<daily::Date> day = daily::Chosen();
    if (!day || !selector) return "";
    UserProgress& progress = UserProgress::Current();
    const std::string key = progress.CurrentStateKey();
    const auto state = progress.GetGameState<GameState>(key);
    if (!state || !state->IsGameOver()) return "";
    const GamePreset& preset =
        selector->gamePresets.at(static_cast<size_t>(selector->currentGameIndex));
    return daily::ResultText(preset.title, *day, state->Score(),
                             daily::TakeBacks(PrefStore::Current(), key));
}

void DailyControls::Update() {
    if (streak) {
        // Counted again only when a day is finished or the date moves on.
        const std::string finished = PrefStore::Current().GetString(daily::FinishedKey);
        const daily::Date today = daily::Today();
        // The empty text forces the first count, even if the stored days and the date equal the
        // fields' starting values.
        if (finished != countedFrom || today != countedOn || streak->text.empty()) {
            countedFrom = finished;
            countedOn = today;
            const int days = daily::Streak(daily::FinishedDays(PrefStore::Current()), today);
            streak->text = daily::StreakWords(days);
        }
        const bool shown = daily::Chosen().has_value();
        streak->Object().SetActive(shown);
        if (label) {
            LayoutRect& rect = label->Rect();
            // Alone, the label sits at the middle of its parent; with the streak shown it is
            // anchored to the edge at 1 and offset.
            rect.anchorMin.y = rect.anchorMax.y = shown ? 1.0f : 0.5f;
            rect.anchoredPosition.y = shown ? LabelOverStreak : 0.0f;
        }
    }
    const bool finished = !FinishedResult().empty();
    // A finished day shows its result until the next day; then that day's board is dealt. A
    // game still being played at midnight runs on until the mode is made again.
    if (finished && selector && daily::FollowsToday() && daily::Chosen() != daily::Today()) {
        // `finished` was worked out for the old board, so the share button waits for the next
        // call.
        selector->UpdateCurrentGame();
        return;
    }
    if (share) {
        if (share->Object().ActiveSelf() != finished) share->Object().SetActive(finished);
    }
}

}  // namespace quorvel
