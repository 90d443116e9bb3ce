#include "backends/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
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
        // The device's own thread logs too.
        Log::SetSink([this](LogLevel, std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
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

    std::vector<std::string> Logged() {
        std::lock_guard lock(logMutex_);
        return log_;
    }
    // Waits up to a few seconds for the log to hold `lines` lines; the lines.
    std::vector<std::string> LoggedAtLeast(size_t lines) {
        for (int i = 0; i < 300 && Logged().size() < lines; ++i) SDL_Delay(10);
        return Logged();
    }

    fs::path output_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

// SDL's audio threads in this process: while one lives it wakes for every buffer.
int AudioThreads() {
    int count = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("SDLAudio", 0) == 0;
    }
    return count;
}

// Waits up to `seconds` for the device to be awake or not; the seconds it took.
double WaitUntil(const SdlAudioDevice& device, bool awake, double seconds) {
    const Uint64 start = SDL_GetTicks64();
    while (device.Awake() != awake && SDL_GetTicks64() - start < seconds * 1000.0) SDL_Delay(10);
    return static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
}

TEST_F(SdlAudioDeviceTest, NothingOfSdlsAudioStartsBeforeTheFirstSoundWhichStillPlays) {
    {
        auto device = SdlAudioDevice::Open(SoundsFolder);
        ASSERT_TRUE(device);
        SDL_Delay(100);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(AudioThreads(), 0);
        EXPECT_FALSE(device->Awake());
        // Asked for before the clips are made: it waits for them and plays.
        device->Play("button", 1.0f, 1.0f);
        for (int i = 0; i < 300 && WrittenPeak() <= 0.2f; ++i) SDL_Delay(10);
    }
    EXPECT_GT(WrittenPeak(), 0.2f);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(SdlAudioDeviceTest, AVolumeSetBeforeTheDeviceStartedHolds) {
    {
        auto device = SdlAudioDevice::Open(SoundsFolder);
        ASSERT_TRUE(device);
        device->SetMasterVolume(0.0f);  // the "off" snapshot
        device->Play("blast", 1.0f, 1.0f);
        ASSERT_LT(WaitUntil(*device, true, 3.0), 3.0);
        // It rests only once the blast has been played through.
        ASSERT_LT(WaitUntil(*device, false, 5.0), 5.0);
    }
    ASSERT_TRUE(fs::exists(output_));
    EXPECT_EQ(WrittenPeak(), 0.0f);
}

TEST_F(SdlAudioDeviceTest, RestsASecondAfterTheLastSoundWithoutAThreadAndWakesForTheNext) {
    auto device = SdlAudioDevice::Open(SoundsFolder);
    ASSERT_TRUE(device);
    device->Play("button", 1.0f, 1.0f);
    WaitUntil(*device, true, 3.0);
    EXPECT_TRUE(device->Awake());
    EXPECT_EQ(AudioThreads(), 1);
    // The click lasts a fraction of a second; the rest comes a second after it.
    const double waited = WaitUntil(*device, false, 3.0);
    EXPECT_FALSE(device->Awake());
    EXPECT_GE(waited, 0.6);
    EXPECT_EQ(AudioThreads(), 0);

    // Opening again starts a new recording of what is played.
    device->Play("button", 1.0f, 1.0f);
    WaitUntil(*device, true, 1.0);
    EXPECT_TRUE(device->Awake());
    SDL_Delay(250);
    EXPECT_GT(WrittenPeak(), 0.2f);
}

TEST_F(SdlAudioDeviceTest, AnUnknownClipIsReportedOnce) {
    auto device = SdlAudioDevice::Open(SoundsFolder);
    ASSERT_TRUE(device);
    // Before the clips are made and after.
    for (int i = 0; i < 3; ++i) device->Play("no-such-sound", 1.0f, 1.0f);
    WaitUntil(*device, true, 3.0);
    for (int i = 0; i < 3; ++i) device->Play("no-such-sound", 1.0f, 1.0f);
    SDL_Delay(100);
    std::vector<std::string> logged = Logged();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no-such-sound"), std::string::npos);
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceTheGameRunsSilentAfterOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto device = SdlAudioDevice::Open(SoundsFolder);
    ASSERT_TRUE(device);
    device->Play("button", 1.0f, 1.0f);
    std::vector<std::string> logged = LoggedAtLeast(1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("running silent"), std::string::npos);
    device->Play("button", 1.0f, 1.0f);
    SDL_Delay(100);
    EXPECT_EQ(Logged().size(), 1u);
    EXPECT_FALSE(device->Awake());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace quorvel
