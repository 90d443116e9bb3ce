/*
 * Tests the mixer's arithmetic in memory, with no audio device. Each test registers clips under
 * names, starts voices by name with a volume and a pitch, and then pulls frames with Mix, whose
 * arguments are the buffer, the number of frames and the number of channels. Voices move on and
 * end only as Mix is called, so the tests decide exactly how much time passes.
 */
#include "backends/sdl/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

SoundClip Constant(size_t length, float value, int rate = 48000) {
    return SoundClip{std::vector<float>(length, value), rate};
}

// Mixes one frame at a time and returns after how many frames the mixer fell silent.
int FramesUntilSilent(Mixer& mixer, int limit) {
    // One frame for two channels, matching the arguments passed to Mix below.
    float frame[2];
    for (int i = 1; i <= limit; ++i) {
        mixer.Mix(frame, 1, 2);
        if (mixer.ActiveVoices() == 0) return i;
    }
    // No expected count is negative, so a voice that never ends fails the comparison instead of
    // hanging the test.
    return -1;
}

TEST(MixerTest, PitchResamplesSoAHigherPitchEndsSooner) {
    struct Case {
        float pitch;
        int clipRate;
        int frames;
    };
    const Case cases[] = {
        {1.0f, 48000, 1000},
        {2.0f, 48000, 500},
        {0.5f, 48000, 2000},
        {4.0f, 48000, 250},
        // A clip made at half the output rate lasts twice as many output frames.
        {1.0f, 24000, 2000},
        {2.0f, 24000, 1000},
    };
    // Expected frames are clip length * 48000 / (clip rate * pitch): the last case gives 1000 *
    // 48000 / (24000 * 2) = 1000.
    for (const Case& c : cases) {
        Mixer mixer(48000);
        mixer.AddClip("tone", Constant(1000, 0.25f, c.clipRate));
        ASSERT_TRUE(mixer.Play("tone", 1.0f, c.pitch));
        EXPECT_EQ(FramesUntilSilent(mixer, 10000), c.frames)
            << "pitch " << c.pitch << " rate " << c.clipRate;
    }
}

TEST(MixerTest, PitchTwoReadsEveryOtherSample) {
    Mixer mixer(100);
    mixer.AddClip("ramp", SoundClip{{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 100});
    mixer.Play("ramp", 1.0f, 2.0f);
    // Filled with -1 so that the zeros expected after the end must have been written by Mix.
    std::vector<float> out(6, -1.0f);
    mixer.Mix(out.data(), 6, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    // Past the end: silence, not the last sample held.
    EXPECT_FLOAT_EQ(out[3], 0.0f);
    EXPECT_FLOAT_EQ(out[5], 0.0f);
}

TEST(MixerTest, HalfPitchInterpolatesBetweenSamples) {
    Mixer mixer(100);
    mixer.AddClip("ramp", SoundClip{{0.0f, 0.4f, 0.8f}, 100});
    mixer.Play("ramp", 1.0f, 0.5f);
    std::vector<float> out(5);
    // Each output frame advances half a sample, so out[1] lies midway between 0.0 and 0.4. The
    // fifth frame falls exactly on the last sample, which must still be heard.
    mixer.Mix(out.data(), 5, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
    EXPECT_FLOAT_EQ(out[3], 0.6f);
    EXPECT_FLOAT_EQ(out[4], 0.8f);
}

TEST(MixerTest, VoicesSumUnderVolumeAndMasterVolumeOnEveryChannel) {
    Mixer mixer(48000);
    mixer.AddClip("a", Constant(100, 0.5f));
    mixer.AddClip("b", Constant(100, 0.25f));
    mixer.Play("a", 0.5f, 1.0f);  // 0.25
    mixer.Play("b", 1.0f, 1.0f);  // 0.25
    float stereo[4];
    mixer.Mix(stereo, 2, 2);
    // 0.5 * 0.5 + 0.25 * 1.0 = 0.5, in both channels of both frames.
    for (float s : stereo) EXPECT_FLOAT_EQ(s, 0.5f);

    mixer.SetMasterVolume(0.0f);  // the "off" snapshot
    mixer.Mix(stereo, 2, 2);
    for (float s : stereo) EXPECT_FLOAT_EQ(s, 0.0f);
    // Still playing while muted: switching back on resumes where the sound has got to.
    EXPECT_EQ(mixer.ActiveVoices(), 2u);
}

TEST(MixerTest, LoudSumsAreClippedNotWrapped) {
    Mixer mixer(48000);
    mixer.AddClip("loud", Constant(10, 0.9f));
    // One clip may sound several times at once: three voices add up to 2.7, which has to come out
    // as 1.0.
    for (int i = 0; i < 3; ++i) mixer.Play("loud", 1.0f, 1.0f);
    float out[1];
    mixer.Mix(out, 1, 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(MixerTest, UnknownClipsAndVoiceLimit) {
    Mixer mixer(48000);
    EXPECT_FALSE(mixer.Play("missing", 1.0f, 1.0f));
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
    mixer.AddClip("tick", Constant(1000, 0.01f));
    // Mix is not called in between, so no voice can end and make room for the five extra ones.
    for (size_t i = 0; i < Mixer::MaxVoices + 5; ++i) mixer.Play("tick", 1.0f, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
}

TEST(MixerTest, ReplacingAClipStopsItsVoicesInsteadOfReadingFreedSamples) {
    Mixer mixer(48000);
    mixer.AddClip("x", Constant(1000, 0.5f));
    mixer.Play("x", 1.0f, 1.0f);
    // The new clip differs in value, so the 0.1 read below can come only from the replacement.
    mixer.AddClip("x", Constant(10, 0.1f));
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
    mixer.Play("x", 1.0f, 1.0f);
    float out[1];
    mixer.Mix(out, 1, 1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
}

}  // namespace
}  // namespace quorvel
