/*
 * Checks the two score displays, current and best, against the game state of the current mode.
 * Register stores a state under an id, SetCurrentGameId selects it, and BuildHud creates both
 * displays, which follow that state and switch to another when the mode changes. A gain counts up
 * over several frames, so tests call Settle before reading it, while a fall or a change of mode
 * can be read at once. Listener counts are checked as well, since a subscription left behind would
 * let an old state reach the labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Text.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "shell/ScoreCounter.h"
#include "shell/TopScoreCounter.h"

namespace quorvel {
namespace {

struct ScoreCounterTest : ::testing::Test {
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    ScoreCounter* score = nullptr;
    ScoreCounter* top = nullptr;

    static UserProgress& Progress() { return UserProgress::Current(); }

    // The best score is reached by setting it first and then lowering the score, so the order of
    // the two calls matters. It can't end up below the score: Register("Alpha", 0, 10) gives a
    // best of 10.
    static std::shared_ptr<GameState> Register(const std::string& id, int topScore, int score) {
        auto state = std::make_shared<GameState>();
        state->SetScore(topScore);
        state->SetScore(score);
        Progress().SetGameState(id, state);
        return state;
    }

    void BuildHud() {
        Instantiate({"Hud", {}, [this](ViewObject& root) {
                         ViewObject& s = root.CreateChild("Score");
                         // A placeholder that no score can produce, so a label that was never
                         // filled in fails the text checks. The counter is not handed its label
                         // here, so it has to find the text on its own object.
                         s.AddComponent<Text>().text.assign(1, '-');
                         score = &s.AddComponent<ScoreCounter>();
                         ViewObject& t = root.CreateChild("Best");
                         t.AddComponent<Text>().text.assign(1, '-');
                         top = &t.AddComponent<TopScoreCounter>();
                     }});
    }
    // Lets a gain finish counting up.
    void Settle() { driver.RunSeconds(ScoreCounter::CountSeconds); }
    std::string ScoreText() const { return score->label->text; }
    std::string TopText() const { return top->label->text; }
};

TEST_F(ScoreCounterTest, ShowsTheCurrentModesScoresFromTheFirstFrame) {
    auto alpha = Register("Alpha", 120, 35);
    Progress().SetCurrentGameId("Alpha");
    BuildHud();
    driver.Tick();
    EXPECT_EQ(ScoreText(), "35");
    EXPECT_EQ(TopText(), "120");

    alpha->SetScore(1234567);
    Settle();
    EXPECT_EQ(ScoreText(), "1234567") << "plain decimal, no separators";
    EXPECT_EQ(TopText(), "1234567");
    // No Settle is needed, because a lower score is not counted down but shown at once.
    alpha->SetScore(-3);
    EXPECT_EQ(ScoreText(), "-3");
}

TEST_F(ScoreCounterTest, AGainCountsUpForAMomentAndAFallShowsAtOnce) {
    auto alpha = Register("Alpha", 0, 10);
    Progress().SetCurrentGameId("Alpha");
    BuildHud();
    driver.Tick();
    alpha->SetScore(110);
    std::vector<int> shown;
    // The bound of 30 frames ends the loop if the count gets stuck; otherwise it stops on the
    // frame that reaches 110.
    for (int frame = 0; frame < 30 && score->Shown() != 110; ++frame) {
        driver.Tick();
        shown.push_back(score->Shown());
    }
    ASSERT_GT(shown.size(), 3u) << "it counts over several frames";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The very first frame must already move off the old value of 10.
    EXPECT_GT(shown.front(), 10);
    EXPECT_EQ(ScoreText(), "110");
    // The count ends on a whole frame, which can fall slightly after the nominal time; the 0.02
    // seconds allow for that.
    EXPECT_LE(shown.size() * HeadlessDriver::FrameSeconds, ScoreCounter::CountSeconds + 0.02);

    alpha->SetScore(0);  // a new game
    EXPECT_EQ(ScoreText(), "0");
}

TEST_F(ScoreCounterTest, ModeSwitchRebindsAndTheOldStateNoLongerReachesTheLabels) {
    auto alpha = Register("Alpha", 120, 35);
    auto beta = Register("Beta", 9, 4);
    Progress().SetCurrentGameId("Alpha");
    BuildHud();
    driver.Tick();

    Progress().SetCurrentGameId("Beta");
    // Read without a tick or Settle: although the best score falls from 120 to 9, both labels show
    // the new mode's values immediately.
    EXPECT_EQ(ScoreText(), "4");
    EXPECT_EQ(TopText(), "9");
    EXPECT_EQ(score->currentGameState, beta);
    EXPECT_EQ(alpha->StateUpdate().ListenerCount(), 0u);

    alpha->SetScore(500);
    // Gives a wrongly kept subscription time to count up, so that it would be visible in the
    // labels.
    Settle();
    EXPECT_EQ(ScoreText(), "4");
    EXPECT_EQ(TopText(), "9");
    // 11 beats beta's best of 9, so both labels move.
    beta->SetScore(11);
    Settle();
    EXPECT_EQ(ScoreText(), "11");
    EXPECT_EQ(TopText(), "11");
}

TEST_F(ScoreCounterTest, RepeatedUpdatesKeepExactlyOneSubscriptionPerDisplay) {
    auto alpha = Register("Alpha", 0, 0);
    Progress().SetCurrentGameId("Alpha");
    BuildHud();
    driver.Tick();
    // Each change of coins raises a progress update, and a display that subscribed again on every
    // one would push the count past the expected two, one per display.
    for (int coins = 1; coins <= 5; ++coins) Progress().SetCoins(coins);
    EXPECT_EQ(alpha->StateUpdate().ListenerCount(), 2u);
}

TEST_F(ScoreCounterTest, ModeWithoutStateLeavesTheLabelsUntilItRegistersOne) {
    Register("Alpha", 50, 20);
    Progress().SetCurrentGameId("Alpha");
    BuildHud();
    driver.Tick();

    // The displays let go of Alpha's state but keep its figures, 20 and 50, until there is
    // something to replace them.
    Progress().SetCurrentGameId("Fresh");  // no state yet
    EXPECT_EQ(ScoreText(), "20");
    EXPECT_EQ(TopText(), "50");
    EXPECT_EQ(score->currentGameState, nullptr);

    // The mode's first frame: it registers its state and sets itself current again.
    auto fresh = Register("Fresh", 0, 0);
    Progress().SetCurrentGameId("Fresh");
    EXPECT_EQ(ScoreText(), "0");
    EXPECT_EQ(TopText(), "0");
    fresh->SetScore(8);
    Settle();
    EXPECT_EQ(ScoreText(), "8");
}

TEST_F(ScoreCounterTest, DestroyedDisplaysListenToNothing) {
    auto alpha = Register("Alpha", 0, 0);
    Progress().SetCurrentGameId("Alpha");
    BuildHud();
    driver.Tick();
    const size_t progressListeners = Progress().ProgressUpdate().ListenerCount();
    // The parent is the Hud root, so both displays go together, which accounts for the two
    // progress listeners fewer. The score and top pointers dangle afterwards.
    ViewObject::DestroyImmediate(*score->Object().Parent());
    EXPECT_EQ(alpha->StateUpdate().ListenerCount(), 0u);
    EXPECT_EQ(Progress().ProgressUpdate().ListenerCount(), progressListeners - 2);
    // Both sources of updates are triggered once more, to show that neither still calls into a
    // destroyed display.
    alpha->SetScore(3);
    Progress().SetCoins(1);
}

}  // namespace
}  // namespace quorvel
