#pragma once
// The browser's sound output: a WebAudio context, each sound recipe synthesised into a buffer
// at its first play, and one buffer source per playback (pitch as playback rate, so a higher
// pitch also ends sooner, as the desktop's mixer resamples). Nothing of it costs the start: the
// page makes the context at the player's first touch, click or key (browsers let sound start
// only then), and sounds asked for before then are dropped rather than played all at once
// later. The context stops a second after the last sound, and the next one starts it again.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.h"

namespace quorvel {

class WebAudioDevice : public AudioDevice {
public:
    // Clips are made at this rate; WebAudio plays them at the device's own.
    static constexpr int SampleRate = 48000;

    // Null, after one log line, when the browser has no WebAudio: the game then runs silent.
    static std::unique_ptr<WebAudioDevice> Open(const std::string& soundsFolder);

    void Play(const std::string& clip, float volume, float pitch) override;
    void SetMasterVolume(float volume) override;

private:
    explicit WebAudioDevice(std::map<std::string, std::string> recipes)
        : unmade_(std::move(recipes)) {}

    // The recipes of the clips not played yet, by name.
    std::map<std::string, std::string> unmade_;
    std::set<std::string> reportedMissing_;
};

}  // namespace quorvel
