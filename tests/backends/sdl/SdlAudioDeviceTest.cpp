#include "backends/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Log.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const fs::path SoundsFolder = fs::path(QUORVEL_SOURCE_DIR) / "assets" / "sounds";

// SDL's "disk" driver is a real audio device that writes what it is fed into a file, so the
// whole path (device, callback, mixer, synthesised clips) runs without sound hardware.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        output_ =
            fs::temp_directory_path() / ("quorvel-audio-" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        Log::SetSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink({});
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove(output_);
    }

    // Peak of the float samples written so far.
    float WrittenPeak() {
        std::ifstream file(output_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        float peak = 0.0f;
        for (size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
            float sample;
            std::memcpy(&sample, bytes.data() + i, sizeof sample);
            peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    fs::path output_;
    std::vector<std::string> log_;
};

TEST_F(SdlAudioDeviceTest, PlaysClipsThroughTheDeviceAndMutesWithTheMasterVolume) {
    {
        auto device = SdlAudioDevice::Open(SoundsFolder);
        ASSERT_TRUE(device);
        SDL_Delay(100);
        device->Play("button", 1.0f, 1.0f);
        SDL_Delay(250);
    }
    EXPECT_GT(WrittenPeak(), 0.2f);

    fs::remove(output_);
    {
        auto device = SdlAudioDevice::Open(SoundsFolder);
        ASSERT_TRUE(device);
        device->SetMasterVolume(0.0f);  // the "off" snapshot
        device->Play("blast", 1.0f, 1.0f);
        SDL_Delay(250);
    }
    EXPECT_EQ(WrittenPeak(), 0.0f);
}

TEST_F(SdlAudioDeviceTest, AnUnknownClipIsReportedOnce) {
    auto device = SdlAudioDevice::Open(SoundsFolder);
    ASSERT_TRUE(device);
    log_.clear();
    for (int i = 0; i < 3; ++i) device->Play("no-such-sound", 1.0f, 1.0f);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("no-such-sound"), std::string::npos);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlAudioDevice::Open(SoundsFolder), nullptr);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("running silent"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
