// What the page's screen reader says: the changes between two frames' words, and the words read
// off the real main scene as the player sees it.

#include "app/SceneAnnouncer.h"

#include "MainSceneFixture.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

// Each row pairs the words of one frame with those of the next and gives the exact sentence
// expected, where an empty string means nothing is said.
TEST(SceneAnnouncer, SaysWhatChangedBetweenTwoFrames) {
    // Score comes before coins in this initializer: the first row reads "10" out as the score, and
    // a later row raises the coins from 3 to 4.
    const SceneWords playing{"Dice", false, "", "10", "3", false};
    // The change is made on a copy, so a row differs from the baseline in the fields it names and
    // rows cannot affect each other.
    auto with = [&](auto change) {
        SceneWords words = playing;
        change(words);
        return words;
    };
    struct Case {
        const char* what;
        // Without a frame before there is nothing to compare with, so the mode is named in full
        // instead of the changes.
        std::optional<SceneWords> before;
        SceneWords now;
        std::string said;
    };
    const Case cases[] = {
        {"the first frame", std::nullopt, playing, "Dice, score 10"},
        {"nothing changed", playing, playing, ""},
        {"another mode", playing, with([](SceneWords& w) { w.mode = "Path"; }), "Path, score 10"},
        {"a locked mode", playing, with([](SceneWords& w) {
             w.mode = "Path";
             w.locked = true;
             w.price = "200";
         }),
         "Path, locked, unlocks for 200"},
        {"a mode whose game is over", std::nullopt, with([](SceneWords& w) { w.over = true; }),
         "Dice, game over, score 10"},
        {"the lock gone", with([](SceneWords& w) { w.locked = true; }), playing, "Dice unlocked"},
        {"points", playing, with([](SceneWords& w) { w.score = "25"; }), "Score 25"},
        {"points and a coin", playing, with([](SceneWords& w) {
             w.score = "25";
             w.coins = "4";
         }),
         "Score 25. Coins 4"},
        // The end says the score once, not also as news of its own.
        {"the end with its last points", playing, with([](SceneWords& w) {
             w.score = "30";
             w.over = true;
         }),
         "Game over, score 30"},
        {"a new game after the end", with([](SceneWords& w) { w.over = true; }),
         with([](SceneWords& w) { w.score = "0"; }), "Score 0"},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row
    // failed.
    for (const Case& c : cases) EXPECT_EQ(Announcement(c.before, c.now), c.said) << c.what;
}

// An empty result keeps a sound silent; the loop checks that for other cues and for an empty cue
// name.
TEST(SceneAnnouncer, OnlyTheSoundsOfMergesAndClearsAreNews) {
    EXPECT_EQ(CueWords("merging"), "Merged");
    EXPECT_EQ(CueWords("blocks_clear"), "Cleared");
    EXPECT_EQ(CueWords("blast"), "Cleared");
    for (const char* other : {"landing", "click", "button", "coin", "gameover", ""})
        EXPECT_EQ(CueWords(other), "") << other;
}

class SceneWordsOfTheMainScene : public testing::MainSceneFixture {};

TEST_F(SceneWordsOfTheMainScene, AreWhatThePlayerSees) {
    // The 100 in the second preset is the price that the locked mode has to show below.
    UsePresets({{"Open", 0, 0, "Merged", "Open Mode"}, {"Locked", 0, 100, "Merged", "Shut Mode"}});
    Start();
    const SceneWords start = ReadSceneWords();
    EXPECT_EQ(start, (SceneWords{"Open Mode", false, "", "0", "0", false}));

    UserProgress::Current().AddCoins(7);
    // The frames run before the words are read again so that the labels can follow the new coins:
    // 0 plus 7 reads as "Coins 7".
    driver->RunFrames(2);
    EXPECT_EQ(Announcement(start, ReadSceneWords()), "Coins 7");

    TapControl("Next mode");
    driver->RunSeconds(1.0);
    const SceneWords locked = ReadSceneWords();
    EXPECT_EQ(locked.mode, "Shut Mode");
    EXPECT_TRUE(locked.locked);
    // Looking for the number alone leaves the wording around the price free to change.
    EXPECT_NE(locked.price.find("100"), std::string::npos) << locked.price;
    EXPECT_FALSE(locked.over);
}

}  // namespace
}  // namespace quorvel
