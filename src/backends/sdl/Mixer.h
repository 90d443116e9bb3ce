#pragma once
// Our small software mixer: mono clips played by voices, each with its own volume and pitch
// (pitch by resampling, so a higher pitch also ends sooner), summed under one master volume.
// The audio thread calls Mix while the game thread calls Play, hence the lock.

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/SoundRecipe.h"

namespace quorvel {

class Mixer {
public:
    // Voices beyond this many steal the oldest: a burst of merges must not pile up.
    static constexpr size_t MaxVoices = 16;

    explicit Mixer(int outputRate) : outputRate_(outputRate) {}

    void AddClip(const std::string& name, SoundClip clip);
    bool HasClip(const std::string& name) const;
    // Starts one playback; false for an unknown clip.
    bool Play(const std::string& name, float volume, float pitch);
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Writes `frames` frames of `channels` interleaved channels (every channel the same).
    void Mix(float* out, int frames, int channels);
    size_t ActiveVoices() const;

private:
    struct Voice {
        const SoundClip* clip;
        double position;
        double step;
        float volume;
    };

    int outputRate_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, SoundClip> clips_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1.0f;
};

}  // namespace quorvel
