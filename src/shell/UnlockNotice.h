#pragma once
// Names what the player has just unlocked ("Path Merge unlocked") for a moment, with a sound.
// It fades in and out in unscaled time, so it says its line over a held game too, and takes
// no press: play goes on under it.

#include <string>

#include "engine/Component.h"
#include "engine/Text.h"
#include "shell/PlaySfx.h"

namespace quorvel {

class UnlockNotice : public Component {
public:
    static constexpr float ShowSeconds = 2.2f;
    static constexpr float FadeSeconds = 0.25f;

    // Shown while it speaks.
    Ref<ViewObject> plate;
    Ref<Text> line;
    Ref<PlaySfx> sound;

    void Show(const std::string& what);

protected:
    void Update() override;

private:
    float elapsed = 0.0f;
};

}  // namespace quorvel
