/*
 * Plays clips by moving a fractional read position through each voice's samples, one step per
 * output frame. Play turns pitch and the two sample rates into that step, and Mix advances it,
 * sums the voices and drops those that have run out. Each public method here takes the same mutex,
 * so Mix holds up the others until its whole buffer is written.
 */
#include "backends/sdl/Mixer.h"

#include <algorithm>

namespace quorvel {

void Mixer::AddClip(const std::string& name, SoundClip clip) {
    std::lock_guard lock(mutex_);
    // A playing voice points at its clip: replacing one must not pull it from under the voice.
    if (auto it = clips_.find(name); it != clips_.end()) {
        const SoundClip* old = &it->second;
        std::erase_if(voices_, [old](const Voice& v) { return v.clip == old; });
    }
    clips_[name] = std::move(clip);
}

bool Mixer::HasClip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return clips_.count(name) != 0;
}

bool Mixer::Play(const std::string& name, float volume, float pitch) {
    std::lock_guard lock(mutex_);
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    // An empty clip is known but has nothing to sound, so it succeeds without stealing a voice.
    if (it->second.samples.empty()) return true;
    // A pitch of 0 would hold a voice for ever; very high ones are inaudible clicks.
    double clampedPitch = std::clamp(static_cast<double>(pitch), 0.05, 8.0);
    // New voices go to the back and erasing keeps the order, so the front one is the oldest.
    if (voices_.size() >= MaxVoices) voices_.erase(voices_.begin());
    // The step is in clip samples per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz
    // output moves 0.5 each frame.
    voices_.push_back({&it->second, 0.0,
                       clampedPitch * it->second.sampleRate / static_cast<double>(outputRate_),
                       std::max(0.0f, volume)});
    return true;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

size_t Mixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::Mix(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    for (int frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (Voice& voice : voices_) {
            const std::vector<float>& samples = voice.clip->samples;
            size_t index = static_cast<size_t>(voice.position);
            if (index >= samples.size()) continue;
            float frac = static_cast<float>(voice.position - static_cast<double>(index));
            // Position 2.25 blends three quarters of sample 2 with a quarter of sample 3; past the
            // last sample the blend runs towards silence.
            float next = index + 1 < samples.size() ? samples[index + 1] : 0.0f;
            sum += (samples[index] + (next - samples[index]) * frac) * voice.volume;
            voice.position += voice.step;
        }
        float value = std::clamp(sum * masterVolume_, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[frame * channels + c] = value;
        std::erase_if(voices_, [](const Voice& v) {
            return v.position >= static_cast<double>(v.clip->samples.size());
        });
    }
}

}  // namespace quorvel
