// Playing the rings mode through pointer input: picking up and dropping the piece, the cells
// that light up, refused drops, colour merges, the pieces dealt and the end of a game.

#include <algorithm>
#include <set>

#include "RingsModeFixture.h"
#include "engine/Image.h"
#include "engine/Random.h"

namespace quorvel {
namespace {

using RingsPlayTest = RingsModeFixture;

bool Highlighted(RingsController& cell) {
    return cell.outline->Object().ActiveSelf();
}

TEST_F(RingsPlayTest, PressingThePieceLightsExactlyTheCellsThatCanTakeItAndReleasingDarksThem) {
    // A piece of one middle ring fits a cell whose middle position is free, whatever the cell's
    // other rings, and no cell whose middle ring is taken.
    Save({{{0, 0}, {Violet, E, E}},
          {{1, 0}, {E, Orange, E}},
          {{2, 2}, {Red, Yellow, Blue}},
          {{1, 1}, {E, Red, Yellow}}},
         {E, Blue, E}, 0, 6);
    Build();
    driver.PointerDown(player.HomePoint());
    for (int x = 0; x < Size(); ++x) {
        for (int y = 0; y < Size(); ++y) {
            const bool takes = !(x == 1 && y == 0) && !(x == 2 && y == 2) && !(x == 1 && y == 1);
            EXPECT_EQ(Highlighted(*Game().CellAt({x, y})), takes) << x << ", " << y;
        }
    }
    driver.PointerUp(player.HomePoint());
    for (int x = 0; x < Size(); ++x)
        for (int y = 0; y < Size(); ++y) EXPECT_FALSE(Highlighted(*Game().CellAt({x, y})));
}

TEST_F(RingsPlayTest, TheDraggedPieceRidesAboveTheFingerAndARefusedDropGlidesHome) {
    Save({{{1, 0}, {E, Orange, E}}}, {E, Blue, E}, 0, 6);
    Build();
    NextRingController& piece = *Piece();
    const Point2 home = piece.Object().Position();
    const Point2 finger = player.CellCenter({2, 1});
    driver.PointerDown(home);
    driver.PointerMove(home + Point2{0.0f, 40.0f});
    driver.PointerMove(finger);
    driver.RunSeconds(0.2);
    const Point2 drawn = piece.Object().Position();
    EXPECT_NEAR(drawn.x, finger.x, 0.5f);
    EXPECT_NEAR(drawn.y, finger.y + piece.verticalOffset * driver.GetEngine().CanvasScale(), 0.5f);

    // Over (1, 0), whose middle ring is taken: refused, and the piece glides back in 0.1 s.
    driver.PointerMove(player.ReleasePointFor(player.CellCenter({1, 0})));
    driver.PointerUp(player.ReleasePointFor(player.CellCenter({1, 0})));
    EXPECT_EQ(Piece(), &piece);
    EXPECT_EQ(At(1, 0), (RingStates{E, Orange, E}));
    driver.RunSeconds(0.12);
    EXPECT_NEAR(piece.Object().Position().x, home.x, 0.5f);
    EXPECT_NEAR(piece.Object().Position().y, home.y, 0.5f);
}

TEST_F(RingsPlayTest, APieceDroppedOnAFreeCellLandsThereAndANewPieceIsOffered) {
    Save({{{0, 0}, {Violet, E, E}}}, {E, Blue, E}, 0, 6);
    Build();
    NextRingController* first = Piece();
    DropAndSettle(0, 0);
    EXPECT_EQ(At(0, 0), (RingStates{Violet, Blue, E}));
    ASSERT_NE(Piece(), nullptr);
    EXPECT_NE(Piece(), first);
    EXPECT_EQ(Stored()->GetRings()[0]->State, (std::vector<int>{Violet, Blue, E}));
    EXPECT_EQ(Stored()->GetNextRings(), PieceList());
}

TEST_F(RingsPlayTest, ACellOfOneColourClearsThatColourFromTheWholeBoardBeforeLinesAreJudged) {
    // (−1, 3, −1) into (3, −1, 3) fills the cell with colour 3. Without the merge, the green
    // rings of (0, 0) and (1, 0) would complete row 0 with the cell.
    Save({{{2, 0}, {Green, E, Green}},
          {{0, 0}, {Green, E, E}},
          {{1, 0}, {E, Green, Red}},
          {{1, 2}, {Blue, Green, E}}},
         {E, Green, E}, 0, 4);
    Build();
    const int scoreBefore = State().Score();
    player.DropOn({2, 0});
    EXPECT_EQ(At(2, 0), (RingStates{E, E, E}));
    EXPECT_EQ(At(0, 0), (RingStates{E, E, E}));
    EXPECT_EQ(At(1, 0), (RingStates{E, E, Red}));
    EXPECT_EQ(At(1, 2), (RingStates{Blue, E, E}));
    EXPECT_EQ(State().Score(), scoreBefore);
    // No lines: the next piece is offered at once.
    EXPECT_NE(Piece(), nullptr);
    EXPECT_EQ(Flat({{{1, 0}, {E, E, Red}}, {{1, 2}, {Blue, E, E}}}),
              RingsPlayer::Flatten(Game().BoardStates()));
    const auto stored = Stored();
    EXPECT_EQ(RingsPlayer::Flatten([&] {
                  std::vector<RingStates> cells;
                  for (auto& c : stored->GetRings())
                      cells.push_back({c->State[0], c->State[1], c->State[2]});
                  return cells;
              }()),
              player.LiveBoard());
}

TEST_F(RingsPlayTest, ClearedRingsAreEmptyAtOnceButKeepTheirColourAQuarterSecondThenFade) {
    Save({{{2, 0}, {Green, E, Green}}, {{0, 2}, {Green, Red, E}}}, {E, Green, E}, 0, 4);
    Build();
    player.DropOn({2, 0});
    RingsController& far = *Game().CellAt({0, 2});
    ViewObject& ring = far.bigRing->Object();
    ASSERT_EQ(far.ringStates, (RingStates{E, Red, E}));
    EXPECT_GT(far.bigRing->image->color.a, 0.9f);
    EXPECT_FLOAT_EQ(ring.groupAlpha, 1.0f);
    driver.RunSeconds(0.2);
    EXPECT_GT(far.bigRing->image->color.a, 0.9f);
    EXPECT_FLOAT_EQ(ring.groupAlpha, 1.0f);
    driver.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(ring.groupAlpha, 0.0f);
    // The red ring was never cleared.
    EXPECT_FLOAT_EQ(far.middleRing->Object().groupAlpha, 1.0f);
}

TEST_F(RingsPlayTest, ARingPutBackDuringTheQuarterSecondIsNotFaded) {
    // Green leaves (1, 1) and the next piece fills its big position at once, inside the wait.
    Save({{{2, 0}, {Green, E, Green}}, {{1, 1}, {Green, E, E}}}, {E, Green, E}, 0, 4);
    Build();
    Random::Seed(7);
    player.DropOn({2, 0});
    ASSERT_EQ(At(1, 1), (RingStates{E, E, E}));
    // Whatever the new piece is, (1, 1) is empty and takes it.
    const RingStates piece = PieceStates();
    // Held long enough for the piece to reach the finger, and let go inside the wait.
    driver.PointerDown(player.HomePoint());
    driver.PointerMove(player.ReleasePointFor(player.CellCenter({1, 1})));
    driver.RunSeconds(0.12);
    driver.PointerUp(player.ReleasePointFor(player.CellCenter({1, 1})));
    RingsController& cell = *Game().CellAt({1, 1});
    ASSERT_EQ(cell.ringStates, piece);
    driver.RunSeconds(0.6);
    const auto rings = cell.Rings();
    for (size_t i = 0; i < 3; ++i) {
        if (piece[i] == E) continue;
        EXPECT_FLOAT_EQ(rings[i]->Object().groupAlpha, 1.0f) << i;
        EXPECT_GT(rings[i]->image->color.a, 0.9f) << i;
    }
}

TEST_F(RingsPlayTest, PiecesHoldOneOrTwoRingsOfDifferentColoursInPlayThatFitSomeCell) {
    Build();
    std::mt19937_64 random(3);
    std::set<int> ringCounts;
    for (int move = 0; move < 120; ++move) {
        if (player.IsGameOver()) {
            driver.GetEngine().ReloadScene();
            driver.RunFrames(2);
        }
        ASSERT_TRUE(player.WaitUntilReady());
        const RingStates piece = PieceStates();
        std::vector<int> colors;
        for (int c : piece)
            if (c != E) colors.push_back(c);
        ringCounts.insert(static_cast<int>(colors.size()));
        ASSERT_GE(colors.size(), 1u);
        ASSERT_LE(colors.size(), 2u);
        if (colors.size() == 2) {
            EXPECT_NE(colors[0], colors[1]);
        }
        for (int c : colors) EXPECT_LT(c, Game().currentColorsCount);
        if (!player.IsGameOver()) {
            EXPECT_FALSE(player.FreeCells().empty());
        }
        ASSERT_EQ(player.PlayMove(random), "");
    }
    EXPECT_EQ(ringCounts, (std::set<int>{1, 2}));
}

TEST_F(RingsPlayTest, FillingTheLastPositionWithNothingToClearEndsTheGameWithThePanel) {
    // A full board but for the small ring of (2, 2); colour 3 there completes nothing.
    Save({{{0, 0}, {0, 1, 1}},
          {{0, 1}, {1, 4, 1}},
          {{0, 2}, {2, 0, 2}},
          {{1, 0}, {1, 4, 4}},
          {{1, 1}, {3, 3, 2}},
          {{1, 2}, {4, 3, 0}},
          {{2, 0}, {3, 4, 0}},
          {{2, 1}, {2, 4, 2}},
          {{2, 2}, {2, 2, E}}},
         {E, E, 3}, 40, 5, 40);
    Build();
    player.DropOn({2, 2});
    EXPECT_TRUE(State().IsGameOver());
    EXPECT_TRUE(Stored()->IsGameOver());
    EXPECT_TRUE(Scene::Find(main_scene::GameOver)->ActiveSelf());
    // A piece is still offered, from the fixed template: one ring, big or middle.
    ASSERT_NE(Piece(), nullptr);
    const RingStates piece = PieceStates();
    EXPECT_EQ(piece[2], E);
    EXPECT_EQ(std::count(piece.begin(), piece.end(), E), 2);

    // Play again starts a new game on an empty board.
    driver.Tap(Scene::Find(main_scene::PlayAgain)->Position());
    driver.RunFrames(3);
    EXPECT_FALSE(State().IsGameOver());
    EXPECT_EQ(State().Score(), 0);
    EXPECT_EQ(player.LiveBoard(), Flat({}));
}

}  // namespace
}  // namespace quorvel
