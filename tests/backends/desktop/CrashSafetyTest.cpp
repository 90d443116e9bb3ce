// A game killed at any moment leaves every saved entry at one whole version that it wrote, and
// never older than the last save that had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "TestSupport.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "progress/GameState.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr const char* GameId = "Blocks";

// Version v of the mode's state: large enough to span several database pages, and different
// in every part, so that a mix of two versions cannot pass for one.
void FillState(GameState& state, int version) {
    state.SetScore(version);
    std::vector<int> field(1600);
    for (size_t i = 0; i < field.size(); ++i) field[i] = static_cast<int>((version + i) % 10);
    state.SetField(field);
    state.SetThemeId("theme-" + std::to_string(version));
}

std::string ExpectedState(int version) {
    GameState state;
    FillState(state, version);
    return state.ToJson();
}

std::string ExpectedProgress(int version) {
    return R"({"coins":)" + std::to_string(version) +
           R"(,"purchasedItems":[],"purchaseInProgress":[],"currentGameId":"Blocks"})";
}

// The child: saves progress, then the state, version after version, and reports each version
// once both saves have returned. Now and then it pauses, so kills also land while the store's
// thread copies the journal into the database.
[[noreturn]] void SaveUntilKilled(const fs::path& dir, int firstVersion, int reportFd) {
    Log::SetSink([](LogLevel, std::string_view) {});
    PrefStore::Install(std::make_unique<SqlitePrefStore>(dir));
    testing::ResetUserProgress();
    UserProgress& progress = UserProgress::Current();
    progress.SetCoins(firstVersion - 1);
    progress.SetCurrentGameId(GameId);
    auto state = std::make_shared<GameState>();
    progress.SetGameState(GameId, state);
    FillState(*state, firstVersion - 1);
    progress.SaveGameState(GameId);
    std::minstd_rand random(static_cast<unsigned>(firstVersion));
    for (int version = firstVersion;; ++version) {
        progress.SetCoins(version);
        FillState(*state, version);
        progress.SaveGameState(GameId);
        if (write(reportFd, &version, sizeof version) != sizeof version) _exit(1);
        if (random() % 1024 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 200000));
        }
    }
}

int VersionOf(const std::string& text, const char* member) {
    auto object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object() || !object.contains(member) || !object[member].is_number_integer()) {
        return -1;
    }
    return object[member].get<int>();
}

// The kill moments are drawn from this seed; a failure names it, and setting the variable to it
// replays the same moments.
constexpr const char* SeedVariable = "QUORVEL_CRASH_SEED";

unsigned ChosenSeed() {
    const char* text = std::getenv(SeedVariable);
    if (!text || !*text) return std::random_device{}();
    unsigned seed = 0;
    auto [end, error] = std::from_chars(text, text + std::strlen(text), seed);
    if (error != std::errc() || *end != '\0') {
        ADD_FAILURE() << SeedVariable << " is not a seed: " << text;
    }
    return seed;
}

TEST(CrashSafetyTest, KilledAtRandomMomentsEveryEntryHoldsOneWholeVersion) {
    testing::TempFolder folder;
    const unsigned seed = ChosenSeed();
    SCOPED_TRACE("rerun these kill moments with " + std::string(SeedVariable) + "=" +
                 std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelayUs(0, 300000);

    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int firstVersion = round * 1000000;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(folder.Path(), firstVersion, fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
            << "the child stopped before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(killDelayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (int next = 0; read(fds[0], &next, sizeof next) == sizeof next;) reported = next;
        close(fds[0]);

        testing::LogRecorder log;
        SqlitePrefStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
        ASSERT_TRUE(store.HasKey("UserProgress"));
        ASSERT_TRUE(store.HasKey(GameId));
        std::string progressText = store.GetString("UserProgress");
        std::string stateText = store.GetString(GameId);
        int progressVersion = VersionOf(progressText, "coins");
        int stateVersion = VersionOf(stateText, "score");
        ASSERT_EQ(progressText, ExpectedProgress(progressVersion));
        ASSERT_EQ(stateText, ExpectedState(stateVersion));
        // What had returned before the kill is there; at most the save in flight is added.
        EXPECT_GE(stateVersion, reported);
        EXPECT_LE(progressVersion, reported + 1);
        EXPECT_TRUE(progressVersion == stateVersion || progressVersion == stateVersion + 1)
            << progressVersion << " / " << stateVersion;
    }
}

}  // namespace
}  // namespace quorvel
