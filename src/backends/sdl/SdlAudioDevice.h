#pragma once
// The desktop's sound output: SDL's audio device fed by our Mixer from its callback. Clips are
// the recipes under the sounds folder, synthesised at the device's rate once it has opened.
//
// Nothing of SDL's audio starts before the first sound: a window that plays none never loads
// the sound server's client nor the clips, and no first frame waits for them. That sound starts
// SDL's audio, opens the device and makes the clips on a thread of this device's own; the sounds
// asked for meanwhile wait there and play once the clips are ready, a frame never waits.
//
// An open device keeps a thread of SDL's waking for every buffer, about a hundred times a second,
// sound or no sound (a paused one too). So a second after the last sound has ended the device
// is closed, its thread with it, and the next sound opens it again. Opening and closing take a
// few milliseconds and wait for that thread, so they too happen on the device's own thread,
// which sleeps in between.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "backends/sdl/Mixer.h"
#include "engine/Audio.h"

namespace quorvel {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr double RestAfterSeconds = 1.0;

    // The device, SDL's audio not yet started. Where the first sound finds no device to play on,
    // it says so in one log line and the game runs silent.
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
    void SetMasterVolume(float volume) override;
    // Whether SDL's device is open now: while sound plays, and for a second after.
    bool Awake() const { return device_.load() != 0; }

private:
    struct Sound {
        std::string clip;
        float volume;
        float pitch;
    };

    static void Callback(void* self, Uint8* stream, int bytes);
    // The keeper thread: at the first sound starts SDL's audio and makes the clips, then opens
    // the device when a sound asks for it and closes it when it rests.
    void Keep();
    // Starts SDL's audio and opens the device, its mixer made at the device's rate; false, after
    // one log line, when there is no device.
    bool Start();
    SDL_AudioDeviceID OpenDevice();
    // False, reported once per clip, for a clip the sounds folder does not have.
    bool StartVoice(const Sound& sound);

    // What the device gave when it first opened, asked for again each time after.
    SDL_AudioSpec spec_{};
    std::atomic<SDL_AudioDeviceID> device_ = 0;
    // Made once the device has told its rate; the device stays paused until its clips are made.
    std::unique_ptr<Mixer> mixer_;
    float masterVolume_ = 1.0f;
    std::set<std::string> reportedMissing_;
    // The callback's count of silent frames, and whether it has asked for a rest.
    long silentFrames_ = 0;
    bool restAsked_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool clipsReady_ = false;
    bool silent_ = false;         // the first sound found no device
    std::vector<Sound> pending_;  // asked for before the clips were ready
    bool wanted_ = false;         // a sound was started
    bool rest_ = false;           // the callback heard a second of silence
    bool stopping_ = false;
    std::filesystem::path soundsFolder_;
    SDL_Thread* keeper_ = nullptr;
};

}  // namespace quorvel
