#include "backends/web/WebAudioDevice.h"

#include "backends/web/BrowserCalls.h"
#include "engine/Log.h"
#include "engine/SoundRecipe.h"

namespace quorvel {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(const std::filesystem::path& soundsFolder) {
    int rate = qv_audio_open();
    if (rate <= 0) {
        Log::Info("the browser has no WebAudio, running silent");
        return nullptr;
    }
    for (const auto& [name, clip] : LoadSoundFolder(soundsFolder, rate)) {
        qv_audio_add_clip(name.c_str(), clip.samples.data(), clip.samples.size(), clip.sampleRate);
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

void WebAudioDevice::Play(const std::string& clip, float volume, float pitch) {
    if (!qv_audio_play(clip.c_str(), volume, pitch) && reportedMissing_.insert(clip).second) {
        Log::Error("sound '" + clip + "' not found in the sounds folder");
    }
}

void WebAudioDevice::SetMasterVolume(float volume) {
    qv_audio_master(volume);
}

}  // namespace quorvel
