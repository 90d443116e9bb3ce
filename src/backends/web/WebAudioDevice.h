#pragma once
// The browser's sound output: a WebAudio context, the sound recipes synthesised at its rate
// into buffers once at start, and one buffer source per playback (pitch as playback rate, so a
// higher pitch also ends sooner, as the desktop's mixer resamples). The page may start the
// context only after the player's first touch, click or key; sounds asked for before then are
// dropped rather than played all at once later.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/Audio.h"

namespace quorvel {

class WebAudioDevice : public AudioDevice {
public:
    // Null, after one log line, when the browser has no WebAudio: the game then runs silent.
    static std::unique_ptr<WebAudioDevice> Open(const std::filesystem::path& soundsFolder);

    void Play(const std::string& clip, float volume, float pitch) override;
    void SetMasterVolume(float volume) override;

private:
    WebAudioDevice() = default;

    std::set<std::string> reportedMissing_;
};

}  // namespace quorvel
