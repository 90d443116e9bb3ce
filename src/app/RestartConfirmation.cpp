/*
 * Holds a restart back behind a dialog while points are at stake; whichever way the question ends,
 * the dialog and the hold on time are released together.
 */
#include "app/RestartConfirmation.h"

#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

void RestartConfirmation::Request() {
    UserProgress& progress = UserProgress::Current();
    auto state = progress.GetGameState<GameState>(progress.CurrentStateKey());
    if (state && !state->IsGameOver() && state->Score() > 0) {
        ShowDialog(true);
        return;
    }
    Confirm();
}

void RestartConfirmation::Confirm() {
    // Request also comes straight here without opening the dialog, so it may already be hidden.
    ShowDialog(false);
    if (interval) interval->Show();
    if (restart) restart->OnClick();
}

void RestartConfirmation::Cancel() {
    ShowDialog(false);
}

void RestartConfirmation::ShowDialog(bool shown) {
    if (dialog) dialog->SetActive(shown);
    Time::HoldTime(TimeHold, shown);
}

}  // namespace quorvel
