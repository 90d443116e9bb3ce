#include "shell/ScoreCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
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
    std::shared_ptr<GameState> found = progress.GetGameState<GameState>(progress.CurrentStateKey());
    stateUpdate.Reset();
    const bool sameState = found && found == currentGameState;
    currentGameState = std::move(found);
    // Without a state the label keeps what it showed until the mode registers one.
    if (!currentGameState) return;
    // Another state (another mode, a new record) shows at once.
    if (!sameState) bound = false;
    OnStateUpdate();
    stateUpdate = currentGameState->StateUpdate().Subscribe([this] { OnStateUpdate(); });
}

void ScoreCounter::OnStateUpdate() {
    target = Value();
    if (!bound || target < shown) {
        bound = true;
        Show(target);
        return;
    }
    countFrom = shown;
    counted = 0.0f;
}

void ScoreCounter::Update() {
    if (shown == target) return;
    // Unscaled: the count finishes behind a pause or a panel too.
    counted += Time::UnscaledDeltaTime();
    const float t = std::min(counted / CountSeconds, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    Show(t >= 1.0f ? target
                   : countFrom + static_cast<int>(
                                     std::lround(static_cast<float>(target - countFrom) * eased)));
    Engine::Current().RequestFrame();
}

void ScoreCounter::Show(int value) {
    shown = value;
    if (label) label->text = std::to_string(value);
}

}  // namespace quorvel
