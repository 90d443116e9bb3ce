#pragma once
// A sound a component can play: a clip from assets/sounds/ at a volume and a pitch
// (resampled by the device). The mixer's snapshots set the master volume at once.

#include <map>
#include <string>

#include "engine/Component.h"

namespace quorvel {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;

    void Play();
};

class AudioMixer {
public:
    // The process-wide mixer, with the snapshots "on" (volume 1) and "off" (volume 0).
    static AudioMixer& Main();

    std::map<std::string, float> snapshots{{"on", 1.0f}, {"off", 0.0f}};
    // Switches at once; an unknown snapshot is ignored.
    void TransitionTo(const std::string& snapshot);
    const std::string& CurrentSnapshot() const { return current_; }

private:
    std::string current_ = "on";
};

}  // namespace quorvel
