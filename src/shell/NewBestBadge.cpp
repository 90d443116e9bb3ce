/*
 * Shows the badge for a score above 0 that equals or beats the top score; without a stored game it
 * is hidden.
 */
#include "shell/NewBestBadge.h"

#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

void NewBestBadge::OnEnable() {
    if (!badge) return;
    UserProgress& progress = UserProgress::Current();
    auto state = progress.GetGameState<GameState>(progress.CurrentStateKey());
    badge->SetActive(state && state->Score() > 0 && state->Score() >= state->TopScore());
}

}  // namespace quorvel
