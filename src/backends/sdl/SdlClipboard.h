#pragma once
// The desktop shares a text by putting it on the clipboard, where the player pastes it into a
// message. SDL's clipboard wants its video part, which the window has started.

#include <string>

#include "engine/SystemServices.h"

namespace quorvel {

class SdlClipboard : public TextSharer {
public:
    void Share(const std::string& text) override;
};

}  // namespace quorvel
