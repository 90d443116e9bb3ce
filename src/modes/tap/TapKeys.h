#pragma once
// The tap mode's keys: Enter or Space taps the focused brick (the game's own click handling).

#include "board/BoardKeys.h"

namespace quorvel {

class TapKeys : public BoardKeys {
public:
    std::vector<std::string> Help() const override;

protected:
    void Activate() override;
};

}  // namespace quorvel
