// What the rings mode shows and plays around a move: the ghost on the cell a held piece would
// land in, the piece growing as it is lifted, the points floating up, the sounds, the first-run
// hint, and a screen that costs nothing once everything has settled.

#include "RecordingAudio.h"
#include "RingsModeFixture.h"
#include "board/PlacementPreview.h"
#include "engine/Text.h"

namespace quorvel {
namespace {

using testing::RecordingAudio;

class RingsFeedbackTest : public RingsModeFixture {
protected:
    void SetUp() override {
        RingsModeFixture::SetUp();
        AudioDevice::Install(std::make_unique<RecordingAudio>(clips));
    }
    // Whether every one of the clips played since the last call.
    bool Heard(std::initializer_list<std::string> wanted) {
        bool heard = true;
        for (const std::string& clip : wanted)
            heard = heard && std::find(clips.begin(), clips.end(), clip) != clips.end();
        clips.clear();
        return heard;
    }
    // Presses the piece at home and carries it until its centre is over this cell.
    void HoldOver(GridCoord cell) {
        driver.PointerDown(player.HomePoint());
        driver.PointerMove(player.ReleasePointFor(player.CellCenter(cell)));
        driver.RunSeconds(0.15);
    }
    std::vector<GridCoord> Ghosts() { return Game().placementPreview->Cells(); }

    std::vector<std::string> clips;
};

TEST_F(RingsFeedbackTest, AHeldPieceShowsAGhostOnlyOnACellThatCanTakeIt) {
    Save({{{1, 0}, {E, Orange, E}}}, {E, Blue, E}, 0, 6);
    Build();
    EXPECT_TRUE(Ghosts().empty());
    HoldOver({2, 1});
    EXPECT_EQ(Ghosts(), (std::vector<GridCoord>{{2, 1}}));
    // The ghost follows the piece as it is drawn, a frame after the finger.
    auto moveTo = [this](Point2 pieceCentre) {
        driver.PointerMove(player.ReleasePointFor(pieceCentre));
        driver.Tick();
    };
    moveTo(player.CellCenter({1, 0}));
    EXPECT_TRUE(Ghosts().empty()) << "(1, 0) cannot take the piece";
    const auto corners = Game().fieldTransform->GetWorldCorners();
    moveTo({corners[2].x + 100.0f, corners[2].y + 100.0f});
    EXPECT_TRUE(Ghosts().empty()) << "off the board";
    moveTo(player.CellCenter({0, 2}));
    EXPECT_EQ(Ghosts(), (std::vector<GridCoord>{{0, 2}}));
    driver.PointerUp(player.ReleasePointFor(player.CellCenter({0, 2})));
    driver.Tick();
    EXPECT_TRUE(Ghosts().empty());
    EXPECT_EQ(At(0, 2), (RingStates{E, Blue, E}));
}

TEST_F(RingsFeedbackTest, ThePieceRestsSmallerAtHomeGrowsToACellWhenLiftedAndShrinksBack) {
    Build();
    NextRingController& piece = *Piece();
    const float rest = piece.Object().Rect().localScale.x;
    EXPECT_LT(rest, 1.0f);
    HoldOver({1, 1});
    EXPECT_FLOAT_EQ(piece.Object().Rect().localScale.x, 1.0f);
    const auto corners = Game().fieldTransform->GetWorldCorners();
    const Point2 away = player.ReleasePointFor({corners[2].x + 100.0f, corners[2].y + 100.0f});
    driver.PointerMove(away);
    driver.PointerUp(away);
    driver.RunSeconds(0.15);
    EXPECT_FLOAT_EQ(piece.Object().Rect().localScale.x, rest);
}

TEST_F(RingsFeedbackTest, LinesFloatTheirPointsUpFromTheCellThatMadeThem) {
    Save({{{1, 0}, {Red, E, E}},
          {{2, 0}, {E, Red, E}},
          {{0, 1}, {Red, E, E}},
          {{0, 2}, {E, E, Red}}},
         {Red, E, E});
    Build();
    player.DropOn({0, 0});
    ViewObject* gain = Scene::Find("ScoreVFX");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetComponentInChildren<Text>()->text, "+10");
    EXPECT_NEAR(gain->Position().x, player.CellCenter({0, 0}).x, 0.5f);
    EXPECT_NEAR(gain->Position().y, player.CellCenter({0, 0}).y, 0.5f);
}

TEST_F(RingsFeedbackTest, EveryEventOfTheModeIsHeard) {
    // A placement, then a colour merge that wins a coin.
    Save({{{2, 0}, {Green, E, Green}}}, {E, Green, E}, 0, 4);
    Build();
    Game().coinProbability = 1.0f;
    Heard({});
    player.DropOn({2, 0});
    EXPECT_TRUE(Heard({"landing", "merging", "coin"}));
    ASSERT_TRUE(player.WaitUntilReady());

    // Lines: merging when they show, and the coin at the end of the display.
    Save({{{0, 0}, {Red, E, E}}, {{1, 0}, {E, E, Red}}}, {E, Red, E});
    Build();
    Game().coinProbability = 1.0f;
    player.DropOn({2, 0});
    EXPECT_TRUE(Heard({"landing"}));
    driver.RunSeconds(0.2);
    EXPECT_TRUE(Heard({"merging"}));
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_TRUE(Heard({"coin"}));
}

TEST_F(RingsFeedbackTest, OnceEverythingHasSettledTheScreenCostsNothing) {
    Save({{{0, 0}, {Red, E, E}}, {{1, 0}, {E, E, Red}}}, {E, Red, E});
    Build();
    player.DropOn({2, 0});
    ASSERT_TRUE(player.WaitUntilReady());
    driver.RunSeconds(1.5);
    EXPECT_FALSE(driver.GetEngine().IsBusy());
}

TEST_F(RingsFeedbackTest, TheFirstRunHintShowsOnceAndThePressThatDismissesItStillPlays) {
    PrefStore::Current().DeleteKey("Hint.Rings");
    Save({}, {E, Blue, E});
    Build();
    ASSERT_NE(Scene::Find("FirstRunHint"), nullptr);
    DropAndSettle(1, 1);
    EXPECT_EQ(At(1, 1), (RingStates{E, Blue, E})) << "the hint takes no input";
    EXPECT_EQ(Scene::Find("FirstRunHint"), nullptr);
    Build();
    EXPECT_EQ(Scene::Find("FirstRunHint"), nullptr);
}

}  // namespace
}  // namespace quorvel
