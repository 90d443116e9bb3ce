#pragma once
// The desktop's sound output: SDL's audio device fed by our Mixer from its callback. Clips are
// the recipes under the sounds folder, synthesised at the device's rate when it opens.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "backends/sdl/Mixer.h"
#include "engine/Audio.h"

namespace quorvel {

class SdlAudioDevice : public AudioDevice {
public:
    // Null, after one log line, when there is no device to play on: the game then runs silent.
    static std::unique_ptr<SdlAudioDevice> Open(const std::filesystem::path& soundsFolder);
    // Only Open makes one.
    struct Passkey {
    private:
        friend class SdlAudioDevice;
        Passkey() = default;
    };
    explicit SdlAudioDevice(Passkey) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Play(const std::string& clip, float volume, float pitch) override;
    void SetMasterVolume(float volume) override { mixer_->SetMasterVolume(volume); }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    int channels_ = 2;
    // Made once the device has told its rate; the device stays paused until then.
    std::unique_ptr<Mixer> mixer_;
    std::set<std::string> reportedMissing_;
};

}  // namespace quorvel
