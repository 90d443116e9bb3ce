/*
 * Defines the shared command events and the static methods that raise them, so a source needs no
 * reference to the game and a command without listeners is dropped.
 */
#include "modes/falling/InputController.h"

namespace quorvel {

Event<> InputController::Left;
Event<> InputController::Right;
Event<> InputController::Down;
Event<int> InputController::Move;

void InputController::OnLeft() {
    if (Left.HasListeners()) Left.Raise();
}

void InputController::OnRight() {
    if (Right.HasListeners()) Right.Raise();
}

void InputController::OnDown() {
    if (Down.HasListeners()) Down.Raise();
}

void InputController::OnMove(int column) {
    if (Move.HasListeners()) Move.Raise(column);
}

}  // namespace quorvel
