/*
 * Synthesises a sound from its recipe at the first Play of its name, hands the samples to the page
 * under that name, and from then on plays by name alone. A recipe leaves unmade_ after that first
 * try whether or not it worked, so no recipe is synthesised twice.
 */
#include "backends/web/WebAudioDevice.h"

#include <utility>

#include "backends/web/BrowserCalls.h"
#include "engine/Log.h"
#include "engine/SoundRecipe.h"

namespace quorvel {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(const std::string& soundsFolder) {
    if (!qv_audio_open()) {
        Log::Info("the browser has no WebAudio, running silent");
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(ReadSoundFolder(soundsFolder)));
}

void WebAudioDevice::Play(const std::string& clip, float volume, float pitch) {
    if (auto recipe = unmade_.find(clip); recipe != unmade_.end()) {
        SoundClip made;
        if (SoundRecipeResult sound = SynthesizeSound(recipe->second, SampleRate);
            sound.error.empty()) {
            made = std::move(sound.clip);
        } else {
            // Handed over empty, it stays silent without another word.
            Log::Error("sound " + clip + ": " + sound.error);
        }
        qv_audio_add_clip(clip.c_str(), made.samples.data(), made.samples.size(), SampleRate);
        unmade_.erase(recipe);
    }
    // The insert reports true just for a name not yet in the set, so a missing clip is logged once
    // however often it is played.
    if (!qv_audio_play(clip.c_str(), volume, pitch) && reportedMissing_.insert(clip).second) {
        Log::Error("sound '" + clip + "' not found in the sounds folder");
    }
}

void WebAudioDevice::SetMasterVolume(float volume) {
    qv_audio_master(volume);
}

}  // namespace quorvel
