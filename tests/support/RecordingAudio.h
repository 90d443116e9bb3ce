#pragma once
// An audio device that hears instead of plays: every clip that reaches the output, in order,
// for tests of what a mode lets the player hear.

#include <string>
#include <vector>

#include "engine/Audio.h"

namespace quorvel::testing {

class RecordingAudio : public AudioDevice {
public:
    explicit RecordingAudio(std::vector<std::string>& clips) : clips_(clips) {}
    void Play(const std::string& clip, float, float) override { clips_.push_back(clip); }
    void SetMasterVolume(float) override {}

private:
    std::vector<std::string>& clips_;
};

}  // namespace quorvel::testing
