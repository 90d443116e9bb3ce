#include "backends/sdl/SdlAudioDevice.h"

#include "backends/desktop/SessionBus.h"
#include "engine/Log.h"
#include "engine/SoundRecipe.h"

#include <map>

namespace quorvel {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::filesystem::path& soundsFolder) {
    UseOnlyAnExistingSessionBus();
    auto device = std::make_unique<SdlAudioDevice>(Passkey{});
    device->soundsFolder_ = soundsFolder;
    // A thread of SDL's own: SDL frees what it keeps for a thread (its error text, which starting
    // the audio sets) only for those.
    device->keeper_ = SDL_CreateThread(
        [](void* self) {
            static_cast<SdlAudioDevice*>(self)->Keep();
            return 0;
        },
        "QuorvelSound", device.get());
    if (!device->keeper_) {
        Log::Info(std::string("no audio device, running silent: ") + SDL_GetError());
        device->silent_ = true;
    }
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (keeper_) SDL_WaitThread(keeper_, nullptr);
    if (SDL_AudioDeviceID id = device_.exchange(0)) SDL_CloseAudioDevice(id);
    if (mixer_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Start() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio device, running silent: ") + SDL_GetError());
        return false;
    }
    // Asking first keeps a machine without sound cards quiet: opening the default device
    // there makes the sound library print a screenful of its own errors.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Info("no audio device, running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // About 10 ms at 48 kHz: a tap's sound follows the tap without a noticeable lag.
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    // Rate and channel count may follow the device; the sample format stays ours.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Info(std::string("no audio device, running silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    spec_.callback = wanted.callback;
    spec_.userdata = wanted.userdata;
    auto mixer = std::make_unique<Mixer>(spec_.freq);
    std::lock_guard lock(mutex_);
    mixer->SetMasterVolume(masterVolume_);
    mixer_ = std::move(mixer);
    device_ = id;
    return true;
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = volume;
    if (mixer_) mixer_->SetMasterVolume(volume);
}

bool SdlAudioDevice::StartVoice(const Sound& sound) {
    if (mixer_->Play(sound.clip, sound.volume, sound.pitch)) return true;
    if (reportedMissing_.insert(sound.clip).second)
        Log::Error("sound '" + sound.clip + "' not found in the sounds folder");
    return false;
}

void SdlAudioDevice::Play(const std::string& clip, float volume, float pitch) {
    std::unique_lock lock(mutex_);
    if (silent_) return;
    if (clipsReady_) {
        // Once the clips are ready only this thread starts voices; the mixer has a lock of its
        // own.
        lock.unlock();
        if (!StartVoice({clip, volume, pitch})) return;
        lock.lock();
    } else {
        pending_.push_back({clip, volume, pitch});
    }
    wanted_ = true;
    lock.unlock();
    wake_.notify_one();
}

SDL_AudioDeviceID SdlAudioDevice::OpenDevice() {
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &spec_, nullptr, 0);
    if (id == 0) {
        Log::Info(std::string("the audio device did not open again: ") + SDL_GetError());
        return 0;
    }
    SDL_PauseAudioDevice(id, 0);
    return id;
}

void SdlAudioDevice::Keep() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || wanted_; });
    if (stopping_) return;
    lock.unlock();
    const bool started = Start();
    std::map<std::string, SoundClip> clips;
    if (started) clips = LoadSoundFolder(soundsFolder_, spec_.freq);
    lock.lock();
    if (!started) {
        silent_ = true;
        pending_.clear();
        return;
    }
    for (auto& [name, clip] : clips) mixer_->AddClip(name, std::move(clip));
    for (const Sound& sound : pending_) StartVoice(sound);
    pending_.clear();
    clipsReady_ = true;
    SDL_PauseAudioDevice(device_, 0);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || wanted_ || rest_; });
        if (stopping_) return;
        const bool wanted = wanted_, rest = rest_;
        wanted_ = rest_ = false;
        // Never while holding the lock: closing waits for the callback, which may want it.
        lock.unlock();
        if (rest && device_ && mixer_->ActiveVoices() == 0) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
        }
        // A sound that started meanwhile, before or after the close, opens it again.
        if ((wanted || mixer_->ActiveVoices() > 0) && !device_) device_ = OpenDevice();
        lock.lock();
    }
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / device->spec_.channels;
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames, device->spec_.channels);
    if (device->mixer_->ActiveVoices() > 0) {
        device->silentFrames_ = 0;
        device->restAsked_ = false;
        return;
    }
    device->silentFrames_ += frames;
    if (device->restAsked_ || device->silentFrames_ < RestAfterSeconds * device->spec_.freq) return;
    device->restAsked_ = true;
    {
        std::lock_guard lock(device->mutex_);
        device->rest_ = true;
    }
    device->wake_.notify_one();
}

}  // namespace quorvel
