/*
 * Polls the arrow keys once per frame; keys pressed together each raise their own command.
 */
#include "modes/falling/StandaloneInputController.h"

#include "engine/Input.h"

namespace quorvel {

void StandaloneInputController::Update() {
    if (Input::GetKeyDown(Key::Left)) OnLeft();
    if (Input::GetKeyDown(Key::Right)) OnRight();
    if (Input::GetKeyDown(Key::Down)) OnDown();
}

}  // namespace quorvel
