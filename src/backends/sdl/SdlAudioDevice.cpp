#include "backends/sdl/SdlAudioDevice.h"

#include "backends/desktop/SessionBus.h"
#include "engine/Log.h"
#include "engine/SoundRecipe.h"

namespace quorvel {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::filesystem::path& soundsFolder) {
    UseOnlyAnExistingSessionBus();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio device, running silent: ") + SDL_GetError());
        return nullptr;
    }
    // Asking first keeps a machine without sound cards quiet: opening the default device
    // there makes the sound library print a screenful of its own errors.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Info("no audio device, running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>(Passkey{});
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // About 10 ms at 48 kHz: a tap's sound follows the tap without a noticeable lag.
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = device.get();
    // Rate and channel count may follow the device; the sample format stays ours.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &device->spec_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Info(std::string("no audio device, running silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->spec_.callback = wanted.callback;
    device->spec_.userdata = wanted.userdata;
    device->mixer_ = std::make_unique<Mixer>(device->spec_.freq);
    device->device_ = id;
    SDL_PauseAudioDevice(id, 0);
    device->keeper_ = std::thread([raw = device.get(), soundsFolder] { raw->Keep(soundsFolder); });
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (keeper_.joinable()) keeper_.join();
    if (SDL_AudioDeviceID id = device_.exchange(0)) SDL_CloseAudioDevice(id);
    if (mixer_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Play(const std::string& clip, float volume, float pitch) {
    {
        std::unique_lock lock(mutex_);
        loaded_.wait(lock, [this] { return clipsReady_; });
    }
    if (!mixer_->Play(clip, volume, pitch)) {
        if (reportedMissing_.insert(clip).second)
            Log::Error("sound '" + clip + "' not found in the sounds folder");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
    }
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

void SdlAudioDevice::Keep(std::filesystem::path soundsFolder) {
    for (auto& [name, clip] : LoadSoundFolder(soundsFolder, spec_.freq)) {
        mixer_->AddClip(name, std::move(clip));
    }
    std::unique_lock lock(mutex_);
    clipsReady_ = true;
    loaded_.notify_all();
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
