#pragma once
// The path mode's keys: Enter or Space on a brick selects it, on an empty cell moves the
// selected brick there, as a tap on that brick or cell does (the game's own click handling).

#include "board/BoardKeys.h"

namespace quorvel {

class PathKeys : public BoardKeys {
public:
    std::vector<std::string> Help() const override;

protected:
    void Activate() override;
};

}  // namespace quorvel
