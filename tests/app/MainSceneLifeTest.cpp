// The main scene across the events of a game's life: game over, a restart with its paced
// interstitial, and a process killed right after a move.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MainSceneFixture.h"
#include "backends/desktop/SqlitePrefStore.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/play/DicePlayer.h"

namespace quorvel {
namespace {

class MainSceneLife : public testing::MainSceneFixture {
protected:
    // A full board but for (4, 4), on which no two side neighbours are equal, and a 1 in the
    // tray that merges with nothing there.
    void SaveAlmostFullBoard(int score = 0) {
        GameStateMerged state;
        state.SetScore(score);
        std::vector<int> field(25);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) field[static_cast<size_t>(x * 5 + y)] = (x + 2 * y) % 6 + 1;
        field[24] = 0;
        state.SetField(field);
        state.SetNextBricks({1});
        store.Store().SetString("Merged", state.ToJson());
    }
    size_t Interstitials() { return CardShown() ? 1 : 0; }
    std::string ScoreShown() {
        return Find("FinalScore")->FindChild("Value")->GetComponent<Text>()->text;
    }
};

// The game-over moment in order: the panel comes in and counts the score up to the result while
// no interstitial shows; the interstitial opens once the panel is in, and closing it leaves the
// panel, the finished board and its size as they were.
TEST_F(MainSceneLife, TheGameOverPanelComesInBeforeTheInterstitialWhichLeavesItAsItWas) {
    SaveAlmostFullBoard(120);
    Start();
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    DicePlayer player(*driver);
    player.DropOn({4, 4});
    player.WaitUntilReady();
    GameOverPanel* panel = GameOverMoment();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(UserProgress::Current().GetGameState<GameStateMerged>("Merged")->IsGameOver());

    std::vector<int> counted;
    for (int frame = 0; frame < 600 && !panel->IsIn(); ++frame) {
        EXPECT_FALSE(CardShown()) << "an interstitial before the panel is in, frame " << frame;
        counted.push_back(std::stoi(ScoreShown()));
        driver->RunFrames(1);
    }
    ASSERT_TRUE(panel->IsIn());
    EXPECT_EQ(ScoreShown(), "120");
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_TRUE(std::any_of(counted.begin(), counted.end(), [](int n) { return n > 0 && n < 120; }))
        << "the score counts up";
    EXPECT_NE(Find(main_scene::NewBest), nullptr);
    EXPECT_NE(Find(main_scene::FieldBlocker), nullptr);
    driver->RunFrames(2);
    EXPECT_TRUE(CardShown());  // the game-over interstitial, whatever the interval says

    const std::vector<int> finalBoard = player.Game().FieldNumbers();
    const std::string clip = player.Game().fieldAnimator->CurrentClip();
    const LayoutRect card = Find("Card")->Rect();
    WatchCardToTheEnd();
    EXPECT_FALSE(CardShown());
    EXPECT_TRUE(panel->IsIn());
    EXPECT_EQ(Find("Card")->Rect(), card);
    EXPECT_FLOAT_EQ(Find("Card")->groupAlpha, 1.0f);
    EXPECT_EQ(ScoreShown(), "120");
    EXPECT_EQ(player.Game().FieldNumbers(), finalBoard);
    EXPECT_EQ(player.Game().fieldAnimator->CurrentClip(), clip);
    TapOn(main_scene::PlayAgain);
    driver->RunFrames(3);
    EXPECT_EQ(Find(main_scene::GameOver), nullptr);
    std::vector<int> board = player.Game().FieldNumbers();
    EXPECT_EQ(std::count(board.begin(), board.end(), 0), 25);
}

// What the game-over panel shows as won: the coins the board paid in this game, kept while the
// carousel flips away and back, and counted afresh in a new game.
TEST_F(MainSceneLife, TheCoinsAGameWinsAreCountedUntilANewGame) {
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}});
    GameStateMerged saved;
    std::vector<int> field(25);
    field[0] = field[5] = 6;  // (0, 0) and (1, 0)
    saved.SetField(field);
    saved.SetNextBricks({6});
    store.Store().SetString("Merged", saved.ToJson());
    Start();
    DicePlayer player(*driver);
    player.Game().coinProbability = 1.0f;
    player.DropOn({2, 0});
    ASSERT_TRUE(player.WaitUntilReady());
    auto won = [] {
        return UserProgress::Current().GetGameState<GameStateMerged>("Merged")->CoinsWon();
    };
    EXPECT_EQ(won(), 1);
    TapOn(main_scene::Next);
    driver->RunFrames(2);
    TapOn(main_scene::Previous);
    driver->RunFrames(2);
    EXPECT_EQ(won(), 1);
    TapOn(main_scene::Restart);
    driver->RunFrames(2);
    TapOn(main_scene::NewGame);
    driver->RunFrames(3);
    EXPECT_EQ(UserProgress::Current().GetGameState<GameStateMerged>("Merged")->Score(), 0);
    EXPECT_EQ(won(), 0);
}

TEST_F(MainSceneLife, PauseAndResumeOverAFinishedGameKeepTheBoardBehindThePanel) {
    SaveAlmostFullBoard();
    Start();
    DicePlayer player(*driver);
    player.DropOn({4, 4});
    player.WaitUntilReady();
    ASSERT_TRUE(WaitForGameOverPanel());
    driver->RunFrames(2);
    if (CardShown()) WatchCardToTheEnd();  // the game-over interstitial covers the bar
    TapOn(main_scene::PauseToggle);
    driver->RunFrames(2);
    auto* field = player.Game().fieldAnimator.Get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->CurrentClip(), "Small");
    TapOn(main_scene::PauseToggle);
    driver->RunFrames(2);
    EXPECT_EQ(field->CurrentClip(), "Middle");
    EXPECT_NE(Find(main_scene::FieldBlocker), nullptr);
    EXPECT_NE(Find(main_scene::GameOver), nullptr);
}

TEST_F(MainSceneLife, WithOnePresetTheArrowsAndPageDotsAreHidden) {
    Start();
    EXPECT_EQ(Find(main_scene::Next), nullptr);
    EXPECT_EQ(Find(main_scene::Previous), nullptr);
    EXPECT_EQ(Find("PageDots"), nullptr);
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}});
    Start();
    EXPECT_NE(Find(main_scene::Next), nullptr);
    EXPECT_NE(Find("PageDots"), nullptr);
}

TEST_F(MainSceneLife, RestartOffersAnInterstitialAtMostOncePerInterval) {
    Start();
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    TapOn(main_scene::Restart);  // within the first 30 s of the process: none
    driver->RunFrames(3);
    EXPECT_FALSE(CardShown());
    driver->RunSeconds(30.0);
    TapOn(main_scene::Restart);
    driver->RunFrames(3);
    EXPECT_TRUE(CardShown());
    WatchCardToTheEnd();
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    TapOn(main_scene::Restart);  // ready again, but the interval has not passed
    driver->RunFrames(3);
    EXPECT_FALSE(CardShown());
}

// The child plays one move on a real store, reports the board it sees and is killed at once;
// a new start on the same store shows that board.
TEST_F(MainSceneLife, AProcessKilledAfterAMoveResumesThatMove) {
    std::filesystem::path folder = assets.string() + "-saves";
    std::filesystem::create_directories(folder);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        PrefStore::Install(std::make_unique<SqlitePrefStore>(folder));
        testing::ResetUserProgress();
        Start();
        DicePlayer player(*driver);
        player.DropOn(player.FreePlacements().front());
        player.WaitUntilReady();
        std::vector<int> board = player.Game().FieldNumbers();
        ssize_t bytes = static_cast<ssize_t>(board.size() * sizeof(int));
        bool written = write(pipeFds[1], board.data(), static_cast<size_t>(bytes)) == bytes;
        raise(SIGKILL);
        _exit(written ? 0 : 1);
    }
    close(pipeFds[1]);
    std::vector<int> seen(25, -1);
    ssize_t got = read(pipeFds[0], seen.data(), seen.size() * sizeof(int));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_EQ(got, static_cast<ssize_t>(25 * sizeof(int)));
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }), 0);

    auto previous = PrefStore::Install(std::make_unique<SqlitePrefStore>(folder));
    testing::ResetUserProgress();
    Start();
    DicePlayer player(*driver);
    EXPECT_EQ(player.Game().FieldNumbers(), seen);
    driver.reset();
    PrefStore::Install(std::move(previous));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quorvel
