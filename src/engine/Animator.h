#pragma once
// Named triggers start procedural clips that a template defines: keyframed tracks on the
// scale, rotation, alpha, colour or position of the animator's object or of a named child.
// A trigger set during a frame is taken when the animators advance; ResetTrigger drops one
// not taken yet. Unknown triggers are ignored.

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace quorvel {

enum class AnimatedProperty { Scale, Rotation, Alpha, Color, Position };

struct AnimationKey {
    float time = 0.0f;
    // scale (x, y); rotation (z degrees); alpha; colour (r, g, b, a) multiplying the graphic's
    // own colour, so a theme colour survives a flash; position (x, y).
    std::array<float, 4> value{};
};

struct AnimationTrack {
    std::string target;  // name of a descendant; empty for the animator's own object
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<AnimationKey> keys;  // sorted by time
    // The first key takes the property's value when the clip starts, so a transition begins
    // where the last one left the object.
    bool fromCurrent = false;
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    float Duration() const;

    // {"loop": bool, "tracks": [{"target": "Name", "property":
    // "scale|rotation|alpha|color|position",
    //   "fromCurrent": bool, "keys": [[time, [values...]], ...]}]}; throws std::runtime_error
    // naming the field.
    static AnimationClip FromJson(const nlohmann::ordered_json& json);
};

class Animator : public Component {
public:
    std::map<std::string, AnimationClip> clips;  // by trigger name
    bool unscaledTime = false;
    // Set each time the animator is enabled: an attention clip that plays when its object
    // appears, and then rests, instead of looping on a screen that is otherwise still.
    std::string enableTrigger;

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // Plays that clip to its end at once (a view that starts where the transition would have
    // left it), dropping triggers not taken yet. An unknown clip is ignored.
    void Complete(const std::string& trigger);
    bool IsPlaying() const;
    const std::string& CurrentClip() const { return currentName_; }
    // Applies the clip at this time (used by the engine with the frame's time).
    void Advance(float seconds);

    // Loads {"unscaledTime": bool, "enableTrigger": "Trigger", "clips": {"Trigger": clip, ...}}.
    void LoadJson(const nlohmann::ordered_json& json);

protected:
    void OnEnable() override {
        if (!enableTrigger.empty()) SetTrigger(enableTrigger);
    }

private:
    void Apply(const AnimationClip& clip, float t);
    void StartClip(const std::string& name);

    std::vector<std::string> pending_;
    std::string currentName_;
    AnimationClip running_;  // the clip being played, with its fromCurrent keys filled in
    float clipTime_ = 0.0f;
    bool playing_ = false;
};

}  // namespace quorvel
