#include "backends/desktop/SpawnUrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Log.h"

namespace quorvel {
namespace {

// The desktop opener, pointed at a stand-in program that writes down its arguments, so the
// test sees exactly what a browser opener would be given.
TEST(SpawnUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quorvel-opener-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path recorder = dir / "recorder";
    fs::path out = dir / "args";
    fs::path marker = dir / "expanded";
    std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                   out.string() + ".tmp\"\nmv \"" + out.string() + ".tmp\" \"" +
                                   out.string() + "\"\n";
    fs::permissions(recorder, fs::perms::owner_all);

    const std::string url = "https://example.org/?q=$(touch " + marker.string() + ")&x=`id`;ls";
    SpawnUrlOpener(recorder.string()).Open(url);

    // The child runs on its own; give it a few seconds at most.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(out));
    std::stringstream args;
    args << std::ifstream(out).rdbuf();
    EXPECT_EQ(args.str(), url + "\n");
    EXPECT_FALSE(fs::exists(marker));
    fs::remove_all(dir);
}

TEST(SpawnUrlOpener, MissingProgramIsLoggedNotThrown) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    SpawnUrlOpener("quorvel-no-such-opener").Open("https://example.org");
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("quorvel-no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
