#include "backends/sdl/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/SoundRecipe.h"

namespace quorvel {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const std::filesystem::path& soundsFolder) {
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
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // About 10 ms at 48 kHz: a tap's sound follows the tap without a noticeable lag.
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    auto device = std::make_unique<SdlAudioDevice>(Passkey{});
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // Rate and channel count may follow the device; the sample format stays ours.
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Info(std::string("no audio device, running silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->device_ = id;
    device->channels_ = obtained.channels;
    device->mixer_ = std::make_unique<Mixer>(obtained.freq);
    for (auto& [name, clip] : LoadSoundFolder(soundsFolder, obtained.freq)) {
        device->mixer_->AddClip(name, std::move(clip));
    }
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Play(const std::string& clip, float volume, float pitch) {
    if (!mixer_->Play(clip, volume, pitch) && reportedMissing_.insert(clip).second) {
        Log::Error("sound '" + clip + "' not found in the sounds folder");
    }
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames, device->channels_);
}

}  // namespace quorvel
