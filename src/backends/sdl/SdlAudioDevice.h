#pragma once
// The desktop's sound output: SDL's audio device fed by our Mixer from its callback. Clips are
// the recipes under the sounds folder, synthesised at the device's rate once it has opened, on
// the device's own thread: that is most of a start's work, and no first frame needs a sound (a
// sound asked for before they are ready waits for them).
//
// An open device keeps a thread of SDL's waking for every buffer, about a hundred times a second,
// sound or no sound (a paused one too). So a second after the last sound has ended the device
// is closed, its thread with it, and the next sound opens it again. Opening and closing take a
// few milliseconds and wait for that thread, so they happen on a thread of this device's own,
// which sleeps in between: a frame never waits for them, and the first sound after a rest comes
// once the device is open.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "backends/sdl/Mixer.h"
#include "engine/Audio.h"

namespace quorvel {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr double RestAfterSeconds = 1.0;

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
    // Whether SDL's device is open now: while sound plays, and for a second after.
    bool Awake() const { return device_.load() != 0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    // The keeper thread: makes the clips, then opens the device when a sound asks for it and
    // closes it when it rests.
    void Keep(std::filesystem::path soundsFolder);
    SDL_AudioDeviceID OpenDevice();

    // What the device gave when it first opened, asked for again each time after.
    SDL_AudioSpec spec_{};
    std::atomic<SDL_AudioDeviceID> device_ = 0;
    // Made once the device has told its rate; the device stays paused until then.
    std::unique_ptr<Mixer> mixer_;
    std::set<std::string> reportedMissing_;
    // The callback's count of silent frames, and whether it has asked for a rest.
    long silentFrames_ = 0;
    bool restAsked_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable loaded_;
    bool clipsReady_ = false;
    bool wanted_ = false;  // a sound was started
    bool rest_ = false;    // the callback heard a second of silence
    bool stopping_ = false;
    std::thread keeper_;
};

}  // namespace quorvel
