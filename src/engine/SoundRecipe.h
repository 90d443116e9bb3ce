#pragma once
// Sound effects are small recipes (assets/sounds/<name>.json) synthesised when they load: a few
// swept tones and filtered noise under plucked envelopes. Text is easy to tune and review, and
// a recipe renders at whatever rate the device runs.
//
// {"duration": 0.2, "volume": 0.4,
//  "tones": [{"wave": "sine"|"triangle", "frequency": 660, "endFrequency": 990,
//             "gain": 1, "delay": 0, "attack": 0.004, "decay": 0.1}],
//  "noise": {"gain": 0.3, "lowpass": 2000, "delay": 0, "attack": 0.001, "decay": 0.05}}
// `decay` is the time constant of the exponential fall; `volume` is the clip's peak.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct SoundClip {
    std::vector<float> samples;  // mono, -1 to 1
    int sampleRate = 48000;
};

struct SoundRecipeResult {
    SoundClip clip;
    std::string error;  // empty on success
};

SoundRecipeResult SynthesizeSound(std::string_view recipeJson, int sampleRate);

// The text of every *.json under the folder, by file name without extension, unsynthesised.
std::map<std::string, std::string> ReadSoundFolder(const std::string& folder);

// Every *.json under the folder, by file name without extension. A recipe that does not parse
// is left out with an error in the log, so one bad file silences only itself.
std::map<std::string, SoundClip> LoadSoundFolder(const std::string& folder, int sampleRate);

}  // namespace quorvel
