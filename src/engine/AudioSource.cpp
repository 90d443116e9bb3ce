/*
 * Sends clips and the master volume to whichever AudioDevice is current at the moment of the call;
 * a source without a clip plays nothing.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"

namespace quorvel {

void AudioSource::Play() {
    if (!clip.empty()) AudioDevice::Current().Play(clip, volume, pitch);
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::TransitionTo(const std::string& snapshot) {
    auto it = snapshots.find(snapshot);
    if (it == snapshots.end()) return;
    current_ = snapshot;
    AudioDevice::Current().SetMasterVolume(it->second);
}

}  // namespace quorvel
