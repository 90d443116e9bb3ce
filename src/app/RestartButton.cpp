#include "app/RestartButton.h"

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "progress/Daily.h"
#include "progress/UserProgress.h"

namespace quorvel {

void RestartButton::Start() {
    if (auto* button = GetComponent<Button>())
        click = button->onClick.Subscribe([this] { OnClick(); });
}

void RestartButton::OnClick() {
    UserProgress& progress = UserProgress::Current();
    const std::string id = progress.CurrentStateKey();
    auto state = progress.GetGameState<GameState>(id);
    // A day's game is played once: after its result the mode's free game follows.
    if (daily::Chosen() && state && state->IsGameOver()) {
        daily::ChooseFree();
    } else if (state) {
        // Without a saved state there is nothing to mark; the reload alone starts anew.
        state->SetIsGameOver(true);
        progress.SaveGameState(id);
    }
    progress.Save();
    Scene::ReloadScene();
}

}  // namespace quorvel
