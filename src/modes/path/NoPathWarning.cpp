/*
 * Start links the game's event to a trigger on this object's own Animator; without a game or
 * Animator nothing plays.
 */
#include "modes/path/NoPathWarning.h"

#include "engine/Animator.h"
#include "modes/path/GameController.h"

namespace quorvel {

void NoPathWarning::Start() {
    if (GameController* game = gameController.Get())
        noPath = game->NoPath.Subscribe([this] { OnNoPath(); });
}

void NoPathWarning::OnNoPath() {
    if (auto* animator = GetComponent<Animator>()) animator->SetTrigger(PlayTrigger);
}

}  // namespace quorvel
