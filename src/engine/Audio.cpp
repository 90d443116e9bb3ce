/*
 * Keeps the process's current sound device, starting with a silent one.
 */
#include "engine/Audio.h"

namespace quorvel {

namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *Slot();
}

// The previous device goes back to the caller, who can install it again later. Passing nullptr
// installs a new silent device with its counters at their starting values.
std::unique_ptr<AudioDevice> AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    std::unique_ptr<AudioDevice> previous = std::move(Slot());
    Slot() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    return previous;
}

void SilentAudioDevice::Play(const std::string& clip, float, float pitch) {
    ++playCount;
    lastClip = clip;
    lastPitch = pitch;
}

}  // namespace quorvel
