#include "app/RestartButton.h"

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

void RestartButton::Start() {
    if (auto* button = GetComponent<Button>())
        click = button->onClick.Subscribe([this] { OnClick(); });
}

void RestartButton::OnClick() {
    UserProgress& progress = UserProgress::Current();
    const std::string id = progress.CurrentGameId();
    // Without a saved state there is nothing to mark; the reload alone starts the mode anew.
    if (auto state = progress.GetGameState<GameState>(id)) {
        state->SetIsGameOver(true);
        progress.SaveGameState(id);
    }
    progress.Save();
    Scene::ReloadScene();
}

}  // namespace quorvel
