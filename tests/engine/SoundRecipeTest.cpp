/*
 * Checks that JSON recipes turn into sample buffers of the right length, loudness and pitch, and
 * that bad ones give an error and no samples. The tests synthesize short recipes directly at 8000
 * Hz, then load the game's own sound folder at 48000 Hz and hold each expected clip to limits on
 * loudness and length.
 */
#include "engine/SoundRecipe.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"

namespace quorvel {
namespace {

// The largest distance from zero on either side; an empty clip gives 0.
float Peak(const SoundClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(SoundRecipeTest, ToneHasItsDurationPeakAndFrequency) {
    SoundRecipeResult sound = SynthesizeSound(
        R"({"duration": 0.5, "volume": 0.4,
            "tones": [{"wave": "sine", "frequency": 1000, "attack": 0.001, "decay": 10}]})",
        8000);
    ASSERT_EQ(sound.error, "");
    EXPECT_EQ(sound.clip.sampleRate, 8000);
    // 0.5 s at 8000 samples per second.
    EXPECT_EQ(sound.clip.samples.size(), 4000u);
    EXPECT_NEAR(Peak(sound.clip), 0.4f, 1e-4f);
    // 1000 Hz for 0.5 s rises through zero 500 times.
    int rising = 0;
    for (size_t i = 1; i < sound.clip.samples.size(); ++i) {
        if (sound.clip.samples[i - 1] < 0.0f && sound.clip.samples[i] >= 0.0f) ++rising;
    }
    EXPECT_NEAR(rising, 500, 2);
    // Ends in silence, so cutting it off does not click.
    EXPECT_NEAR(sound.clip.samples.back(), 0.0f, 1e-3f);
}

TEST(SoundRecipeTest, BadRecipesReportAndGiveNoSamples) {
    const char* recipes[] = {
        "not json",
        R"({"tones": []})",
        R"({"duration": -1})",
        R"({"duration": 0.1, "tones": [{"wave": "square", "frequency": 100}]})",
        R"({"duration": 0.1, "tones": [{"wave": "sine"}]})",
        R"({"duration": 0.1, "tones": [{"frequency": 0}]})",
    };
    for (const char* recipe : recipes) {
        SoundRecipeResult sound = SynthesizeSound(recipe, 8000);
        EXPECT_NE(sound.error, "") << recipe;
        EXPECT_TRUE(sound.clip.samples.empty()) << recipe;
    }
}

TEST(SoundRecipeTest, EveryGameSoundLoadsAudibleShortAndWithinRange) {
    std::vector<std::string> errors;
    // The level is ignored, so a log line of whatever severity fails the test.
    Log::SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
    auto clips = LoadSoundFolder(std::string(QUORVEL_SOURCE_DIR) + "/assets/sounds", 48000);
    // Removed before the checks because the sink refers to the local errors list.
    Log::SetSink({});
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const char* name :
         {"click", "landing", "merging", "coin", "blast", "hammer", "button", "unlock"}) {
        // Asserted before the lookup below, which would otherwise insert an empty clip under a
        // missing name.
        ASSERT_TRUE(clips.count(name)) << name;
        const SoundClip& clip = clips[name];
        EXPECT_GT(Peak(clip), 0.1f) << name;
        EXPECT_LE(Peak(clip), 0.6f) << name;  // headroom for a few sounds at once
        // At 48000 Hz this is one second at most.
        EXPECT_LE(clip.samples.size(), 48000u) << name;
    }
}

}  // namespace
}  // namespace quorvel
