/*
 * Polls each arrow key on its own, so one frame can raise several moves.
 */
#include "modes/falling/StandaloneInputController.h"

#include "platform/Input.h"

namespace quorvel {

void StandaloneInputController::Update() {
    if (Input::GetKeyDown(Key::Left)) OnLeft();
    if (Input::GetKeyDown(Key::Right)) OnRight();
    if (Input::GetKeyDown(Key::Down)) OnDown();
}

}  // namespace quorvel
