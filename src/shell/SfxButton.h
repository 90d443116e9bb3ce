#pragma once
// The sound switch. Its state lives only in the store ("Sfx", 1 = on, missing = on); the mixer
// and the icon follow it at the first frame and on every change.

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace quorvel {

class SfxButton : public Component {
public:
    static constexpr const char* StoreKey = "Sfx";

    struct State {
        std::string snapshot;  // of AudioMixer::Main()
        std::string sprite;
    };

    Ref<Image> icon;
    State sfxOn;
    State sfxOff;

    static bool IsOn();
    static void SetIsOn(bool value);
    // Bound to the button in the scene.
    void ChangeState();
    void UpdateState();

protected:
    void Start() override { UpdateState(); }
};

}  // namespace quorvel
