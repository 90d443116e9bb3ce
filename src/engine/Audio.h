#pragma once
// The sound output that AudioSource plays through. The desktop back end installs a real
// device; without one (tests, headless runs) a silent device counts what would have played.

#include <memory>
#include <string>

namespace quorvel {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts one playback of the clip (a name under assets/sounds/, without extension).
    virtual void Play(const std::string& clip, float volume, float pitch) = 0;
    // The mixer's master volume, 0 to 1; set by snapshots.
    virtual void SetMasterVolume(float volume) = 0;

    static AudioDevice& Current();
    static std::unique_ptr<AudioDevice> Install(std::unique_ptr<AudioDevice> device);
};

class SilentAudioDevice : public AudioDevice {
public:
    void Play(const std::string& clip, float volume, float pitch) override;
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    int playCount = 0;
    std::string lastClip;
    float lastPitch = 1.0f;
    float masterVolume = 1.0f;
};

}  // namespace quorvel
