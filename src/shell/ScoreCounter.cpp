#include "shell/ScoreCounter.h"

#include <string>

#include "platform/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

int ScoreCounter::Value() const {
    return currentGameState ? currentGameState->Score() : 0;
}

void ScoreCounter::Start() {
    label = GetComponent<Text>();
    OnProgressUpdate();
    progressUpdate =
        UserProgress::Current().ProgressUpdate().Subscribe([this] { OnProgressUpdate(); });
}

void ScoreCounter::OnProgressUpdate() {
    UserProgress& progress = UserProgress::Current();
    std::shared_ptr<GameState> found = progress.GetGameState<GameState>(progress.CurrentGameId());
    stateUpdate.Reset();
    currentGameState = std::move(found);
    // Without a state the label keeps what it showed until the mode registers one.
    if (!currentGameState) return;
    OnStateUpdate();
    stateUpdate = currentGameState->StateUpdate().Subscribe([this] { OnStateUpdate(); });
}

void ScoreCounter::OnStateUpdate() {
    if (label) label->text = std::to_string(Value());
}

}  // namespace quorvel
