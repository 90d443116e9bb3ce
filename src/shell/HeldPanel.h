#pragma once
// A panel over the game that holds the game's time while it is open, for a reason of its own
// (its name), so closing it never unfreezes what another panel or the pause holds.

#include <string>

#include "shell/Panel.h"

namespace quorvel {

class HeldPanel : public Panel {
public:
    std::string timeHold;

    void Show() override;
    void Hide() override;

protected:
    void Awake() override;
};

}  // namespace quorvel
