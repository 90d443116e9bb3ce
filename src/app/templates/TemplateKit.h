#pragma once
// What every mode's template builder reads from its editor values beyond numbers: animator
// clips and sound players. The views themselves are built with the scene kit (app/SceneKit.h).

#include <map>
#include <string>

#include "app/templates/EditorValues.h"
#include "platform/Animator.h"
#include "platform/Ref.h"

namespace quorvel {

class PlaySfx;
class ViewObject;

// An animator's clips, parsed once when the template is registered and copied into every
// object made from it.
struct Clips {
    std::map<std::string, AnimationClip> clips;
    bool unscaledTime = false;
    std::string enableTrigger;

    static Clips From(const EditorValues& values, const std::string& key);
    Animator& AddTo(ViewObject& object) const;
};

// A sound effect: its clip and the range its pitch is drawn from.
struct Sound {
    std::string clip;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;

    static Sound From(const EditorValues& values);
    // A child of `parent` that plays the sound when asked.
    Ref<PlaySfx> AddTo(ViewObject& parent, const std::string& name) const;
};

}  // namespace quorvel
