/*
 * Plays keyframed clips on an object and its descendants. SetTrigger queues a name, the next
 * Advance starts a clip from the queue, and later ones move the clock and write the sampled values
 * through Apply. StartClip plays a copy, so filled-in start values and reduced motion leave the
 * loaded clips unchanged.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Graphic.h"
#include "engine/ReducedMotion.h"
#include "engine/ViewObject.h"

namespace quorvel {

// The longest track decides. Reading only each track's last key relies on the keys being sorted by
// time.
float AnimationClip::Duration() const {
    float d = 0.0f;
    for (auto& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    return d;
}

namespace {
AnimatedProperty ParseProperty(const std::string& name) {
    if (name == "scale") return AnimatedProperty::Scale;
    if (name == "rotation") return AnimatedProperty::Rotation;
    if (name == "alpha") return AnimatedProperty::Alpha;
    if (name == "color") return AnimatedProperty::Color;
    if (name == "position") return AnimatedProperty::Position;
    throw std::runtime_error("animation track: unknown property \"" + name + "\"");
}

// Outside the keys the nearest end value holds, so a short track rests at its last value while
// longer ones run on. In between it is linear: with keys 1 at 0 s and 2 at 0.2 s, t = 0.05 gives f
// = 0.25 and the value 1.25. The track must have at least one key.
std::array<float, 4> Sample(const AnimationTrack& track, float t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
        std::array<float, 4> v{};
        for (size_t k = 0; k < 4; ++k) v[k] = a.value[k] + (b.value[k] - a.value[k]) * f;
        return v;
    }
    return keys.back().value;
}
}  // namespace

AnimationClip AnimationClip::FromJson(const nlohmann::ordered_json& json) {
    AnimationClip clip;
    clip.loop = json.value("loop", false);
    for (auto& t : json.at("tracks")) {
        AnimationTrack track;
        track.target = t.value("target", "");
        track.fromCurrent = t.value("fromCurrent", false);
        track.property = ParseProperty(t.at("property").get<std::string>());
        for (auto& k : t.at("keys")) {
            AnimationKey key;
            key.time = k.at(0).get<float>();
            const auto& values = k.at(1);
            // Values past the fourth are ignored and missing ones stay 0, so a scale given only
            // its x would get a y of 0.
            for (size_t i = 0; i < values.size() && i < 4; ++i)
                key.value[i] = values[i].get<float>();
            track.keys.push_back(key);
        }
        // Sample and StartClip take the first and last key unchecked, so an empty track must not
        // get past loading.
        if (track.keys.empty()) throw std::runtime_error("animation track without keys");
        std::sort(track.keys.begin(), track.keys.end(),
                  [](auto& a, auto& b) { return a.time < b.time; });
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

void Animator::LoadJson(const nlohmann::ordered_json& json) {
    unscaledTime = json.value("unscaledTime", false);
    enableTrigger = json.value("enableTrigger", "");
    // Adds to the clips already there; one with the same name is replaced.
    for (auto& [name, clip] : json.at("clips").items()) clips[name] = AnimationClip::FromJson(clip);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (clips.count(trigger)) pending_.push_back(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(pending_, trigger);
}

// Goes through StartClip so that current values and reduced motion are applied as in a normal run,
// then jumps to the end. The duration comes from the running copy, which may be shorter than the
// loaded clip. A looping clip comes to rest as well.
void Animator::Complete(const std::string& trigger) {
    if (!clips.count(trigger)) return;
    pending_.clear();
    StartClip(trigger);
    clipTime_ = running_.Duration();
    playing_ = false;
    Apply(running_, clipTime_);
}

// A trigger not taken yet counts as playing, so a caller that waits for the end right after
// SetTrigger does not see it as over.
bool Animator::IsPlaying() const {
    return playing_ || !pending_.empty();
}

void Animator::Advance(float seconds) {
    if (!pending_.empty()) {
        // Of several triggers waiting, the last one set wins and the others are dropped. The clip
        // shows its start in this step; the elapsed seconds count only from the next.
        std::string name = pending_.back();
        pending_.clear();
        StartClip(name);
        return;
    }
    if (!playing_) return;
    clipTime_ += seconds;
    float duration = running_.Duration();
    // Wrapping keeps the overshoot: in a 0.5 s loop, 0.4 s plus 0.2 s continues at 0.1 s. A loop
    // of zero length takes the other branch and ends, since fmod by zero gives no usable time.
    if (running_.loop && duration > 0.0f) {
        clipTime_ = std::fmod(clipTime_, duration);
    } else if (clipTime_ >= duration) {
        // Clamped so that the final values are written even when the frame oversteps the end.
        clipTime_ = duration;
        playing_ = false;
    }
    Apply(running_, clipTime_);
}

namespace {
// Packs the values in the order in which Apply unpacks them; the two must change together.
std::array<float, 4> CurrentValue(const ViewObject& target, AnimatedProperty property) {
    const LayoutRect& rect = target.Rect();
    switch (property) {
        case AnimatedProperty::Scale:
            return {rect.localScale.x, rect.localScale.y, 0, 0};
        case AnimatedProperty::Rotation:
            return {rect.localRotation.EulerAngles().z, 0, 0, 0};
        case AnimatedProperty::Alpha:
            return {target.groupAlpha, 0, 0, 0};
        case AnimatedProperty::Position:
            return {rect.anchoredPosition.x, rect.anchoredPosition.y, 0, 0};
        case AnimatedProperty::Color:
            if (auto* g = target.GetComponent<Graphic>())
                return {g->tint.r, g->tint.g, g->tint.b, g->tint.a};
            return {1, 1, 1, 1};
    }
    return {};
}

bool IsMovement(AnimatedProperty property) {
    return property == AnimatedProperty::Scale || property == AnimatedProperty::Rotation ||
           property == AnimatedProperty::Position;
}

// With less motion: a movement that ends where it began (a shake, a pop, a pulse, or any
// movement of a looping clip) holds its end; one that goes somewhere gets there within
// ReducedMotion::ShortSeconds. Fades and colours are left as they are.
void LeaveOutMovement(AnimationClip& clip) {
    for (AnimationTrack& track : clip.tracks) {
        if (!IsMovement(track.property)) continue;
        const AnimationKey last = track.keys.back();
        if (clip.loop || track.keys.front().value == last.value) {
            // A single key at 0 adds nothing to the clip's duration. A loop keeps its first value,
            // any other clip its last: a pop of 1, 1.2, 1 just stays at 1.
            track.keys = {{0.0f, clip.loop ? track.keys.front().value : last.value}};
            continue;
        }
        const float shortened = ReducedMotion::Shorten(last.time);
        if (last.time <= shortened) continue;
        // All keys shrink by the same factor, which keeps the shape of the movement: if 0.4 s were
        // shortened to 0.1 s, a key at 0.2 s would move to 0.05 s.
        for (AnimationKey& key : track.keys) key.time *= shortened / last.time;
    }
    // A loop with nothing left to play would keep the screen busy for ever.
    if (std::all_of(clip.tracks.begin(), clip.tracks.end(),
                    [](const AnimationTrack& t) { return t.keys.size() == 1; }))
        clip.loop = false;
}
}  // namespace

void Animator::StartClip(const std::string& name) {
    currentName_ = name;
    running_ = clips.at(name);
    for (AnimationTrack& track : running_.tracks) {
        if (!track.fromCurrent) continue;
        ViewObject* target = track.target.empty() ? &Object() : Object().FindChild(track.target);
        if (target) track.keys.front().value = CurrentValue(*target, track.property);
    }
    // Has to follow the filling in of current values, because it compares a track's first and last
    // key to tell whether the movement goes anywhere.
    if (ReducedMotion::IsOn()) LeaveOutMovement(running_);
    clipTime_ = 0.0f;
    playing_ = true;
    Apply(running_, 0.0f);
}

void Animator::Apply(const AnimationClip& clip, float t) {
    for (auto& track : clip.tracks) {
        ViewObject* target = track.target.empty() ? &Object() : Object().FindChild(track.target);
        // A track whose target is not found is skipped, and the rest of the clip still plays.
        if (!target) continue;
        std::array<float, 4> v = Sample(track, t);
        LayoutRect& rect = target->Rect();
        switch (track.property) {
            case AnimatedProperty::Scale:
                rect.localScale = {v[0], v[1], 1.0f};
                break;
            case AnimatedProperty::Rotation:
                rect.localRotation = Rotation::FromEulerZ(v[0]);
                break;
            case AnimatedProperty::Alpha:
                target->groupAlpha = v[0];
                break;
            case AnimatedProperty::Position:
                rect.anchoredPosition = {v[0], v[1]};
                break;
            case AnimatedProperty::Color:
                if (auto* g = target->GetComponent<Graphic>()) g->tint = {v[0], v[1], v[2], v[3]};
                break;
        }
    }
}

}  // namespace quorvel
