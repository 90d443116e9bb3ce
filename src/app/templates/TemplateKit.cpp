/*
 * Reads animator clips and sound settings out of editor values with the From functions, and puts
 * copies of them on view objects with the AddTo ones, so the JSON need not be parsed again for
 * another object.
 */
#include "app/templates/TemplateKit.h"

#include "platform/AudioSource.h"
#include "platform/ViewObject.h"
#include "shell/PlaySfx.h"

namespace quorvel {

Clips Clips::From(const EditorValues& values, const std::string& key) {
    // A throwaway Animator does the parsing and three of its fields are kept; a setting added to
    // Clips must be copied here and in AddTo.
    Animator parsed;
    parsed.LoadJson(values.Json(key));
    return {parsed.clips, parsed.unscaledTime, parsed.enableTrigger};
}

Animator& Clips::AddTo(ViewObject& object) const {
    Animator& animator = object.AddComponent<Animator>();
    animator.clips = clips;
    animator.unscaledTime = unscaledTime;
    animator.enableTrigger = enableTrigger;
    return animator;
}

Sound Sound::From(const EditorValues& values) {
    return {values.String("clip"), values.Float("minPitch"), values.Float("maxPitch")};
}

Ref<PlaySfx> Sound::AddTo(ViewObject& parent, const std::string& name) const {
    ViewObject& object = parent.CreateChild(name);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    PlaySfx& sfx = object.AddComponent<PlaySfx>();
    sfx.source = source;
    sfx.minPitch = minPitch;
    sfx.maxPitch = maxPitch;
    sfx.playOnAwake = false;
    return sfx;
}

}  // namespace quorvel
