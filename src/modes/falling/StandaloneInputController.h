#pragma once
// The keyboard's input source: each frame the arrow keys pressed in it raise Left, Right and
// Down, in that order.

#include "modes/falling/InputController.h"

namespace quorvel {

class StandaloneInputController : public InputController {
protected:
    void Update() override;
};

}  // namespace quorvel
