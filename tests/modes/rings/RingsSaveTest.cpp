// Saving and resuming the rings game: after every move, across a reload (also in the middle of
// a line display), and saved states that fail a load check.

#include "RingsModeFixture.h"

namespace quorvel {
namespace {

using RingsSaveTest = RingsModeFixture;

// Saved states list rings as int vectors, so a piece's states are converted before the two are
// compared.
std::vector<int> AsList(const RingStates& states) {
    return {states.begin(), states.end()};
}

// The second Build has no Save before it, so what it shows can only come from what the drop
// stored. Six colours are in play because the board holds Orange, index 5.
TEST_F(RingsSaveTest, APlacementIsSavedAndAReloadResumesBoardPieceScoreAndColours) {
    Save({{{0, 0}, {Violet, E, E}}, {{2, 1}, {E, Yellow, Orange}}}, {E, Blue, E}, 7, 6, 30);
    Build();
    player.DropOn({0, 0});
    // Board and piece are copied out here, since the second Build sets up the scene again and they
    // are what it is compared with.
    const std::vector<int> board = player.LiveBoard();
    const RingStates piece = PieceStates();
    ASSERT_EQ(board, Flat({{{0, 0}, {Violet, Blue, E}}, {{2, 1}, {E, Yellow, Orange}}}));
    const auto stored = Stored();
    // The save must already name the newly dealt piece, not the blue ring just placed.
    EXPECT_EQ(stored->GetNextRings(), AsList(piece));
    EXPECT_EQ(stored->Colors(), 6);
    EXPECT_EQ(stored->Score(), 7);
    EXPECT_EQ(stored->TopScore(), 30);
    EXPECT_TRUE(stored->GetField().empty());
    EXPECT_EQ(player.CompareWithStored(PrefStore::Current().GetString(Id)), "");

    Build();
    EXPECT_EQ(player.LiveBoard(), board);
    EXPECT_EQ(PieceStates(), piece);
    EXPECT_EQ(Game().currentColorsCount, 6);
    EXPECT_EQ(State().Score(), 7);
    EXPECT_EQ(Scene::Find(main_scene::ScoreLabel)->GetComponent<Text>()->text, "7");
    EXPECT_EQ(Scene::Find(main_scene::BestLabel)->GetComponent<Text>()->text, "30");
}

// The piece's red middle ring joins the red big ring of (0, 0) and the red small ring of (1, 0),
// which completes row 0: three red rings go, for 3 points. Its yellow ring stays on (2, 0).
TEST_F(RingsSaveTest, AGameClosedWhileLinesShowResumesWithTheLastPieceOnOfferAgain) {
    Save({{{0, 0}, {Red, E, E}}, {{1, 0}, {E, E, Red}}, {{1, 1}, {Blue, E, E}}}, {Yellow, Red, E},
         0, 3);
    Build();
    player.DropOn({2, 0});
    // No piece is on offer while the lines show, though the score already counts them.
    ASSERT_EQ(Piece(), nullptr);
    EXPECT_EQ(State().Score(), 3);
    // Reloading with no time run in between cuts the line display short, before a new piece is
    // dealt.
    driver.GetEngine().ReloadScene();
    driver.RunFrames(2);
    EXPECT_EQ(player.LiveBoard(), Flat({{{1, 1}, {Blue, E, E}}, {{2, 0}, {Yellow, E, E}}}));
    EXPECT_EQ(State().Score(), 3);
    EXPECT_EQ(PieceStates(), (RingStates{Yellow, Red, E}));
}

// A run that ends while the lines show ends on the move completed: their coins, and the next
// piece in place of the one just placed.
TEST_F(RingsSaveTest, ARunEndedWhileLinesShowSavesTheMoveCompleted) {
    // Every run starts from this save again, because the run before it has overwritten the stored
    // state.
    auto arrange = [this] {
        Save({{{0, 0}, {Red, E, E}}, {{1, 0}, {E, E, Red}}, {{1, 1}, {Blue, E, E}}},
             {Yellow, Red, E}, 0, 3);
    };
    auto move = [this] { player.DropOn({2, 0}); };
    // The run with -1 gives the reference text. The comparison covers the whole save, so it holds
    // only if each run also deals the same next piece.
    const std::string completed = EndRunAfter(arrange, move, -1).after;
    ASSERT_NE(Stored()->GetNextRings(), (std::vector<int>{Yellow, Red, E}));
    for (int frames : {0, 1, 10, 30, 60}) {
        SCOPED_TRACE(frames);
        const auto end = EndRunAfter(arrange, move, frames);
        // Asked of the 0-frame run only: after more frames the display may be over and the save
        // already complete.
        if (frames == 0) {
            EXPECT_NE(end.before, completed);
        }
        EXPECT_EQ(end.after, completed);
    }
}

TEST_F(RingsSaveTest, ALastPieceThatNoLongerFitsAnywhereIsReplacedAndSaved) {
    // Closed during the line display of red row 0: the stored piece (yellow big, red middle)
    // was just placed, and after the lines no cell has both of those positions free.
    Save({{{0, 1}, {Blue, E, Blue}},
          {{1, 1}, {E, Yellow, Blue}},
          {{2, 1}, {Blue, Yellow, E}},
          {{0, 2}, {Red, Yellow, E}},
          {{1, 2}, {Yellow, E, Red}},
          {{2, 2}, {E, Blue, Yellow}},
          {{0, 0}, {Yellow, E, Blue}},
          {{1, 0}, {Blue, E, Yellow}},
          {{2, 0}, {Yellow, E, Blue}}},
         {Yellow, Red, E}, 12, 3);
    // Each cell has exactly one free position, so the board is not full, yet no two-ring piece can
    // fit. The replacement must therefore be a single ring.
    Build();
    const RingStates piece = PieceStates();
    EXPECT_NE(piece, (RingStates{Yellow, Red, E}));
    EXPECT_FALSE(player.FreeCells().empty());
    // The replacement is stored during loading, so another reload would not bring back the piece
    // that fits nowhere.
    EXPECT_EQ(Stored()->GetNextRings(), AsList(piece));
    EXPECT_EQ(State().Score(), 12);
}

// The state is written straight to the store because Save has no way to mark a game as over.
TEST_F(RingsSaveTest, AGameMarkedOverStartsAnewWithoutALogLine) {
    GameStateRings state;
    state.SetRings(Cells({{{0, 0}, {Red, E, E}}}));
    state.SetNextRings({E, Blue, E});
    state.SetColors(3);
    state.SetScore(50);
    state.SetIsGameOver(true);
    PrefStore::Current().SetString(Id, state.ToJson());
    testing::LogRecorder log;
    Build();
    EXPECT_EQ(player.LiveBoard(), Flat({}));
    EXPECT_EQ(State().Score(), 0);
    // Only the score was set to 50, yet it comes back as the top score while the new game's score
    // starts at 0.
    EXPECT_EQ(State().TopScore(), 50);
    EXPECT_FALSE(Stored()->IsGameOver());
    EXPECT_TRUE(log.Errors().empty());
}

struct BrokenSave {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    std::string text;
    // Part of the one error line.
    std::string problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const BrokenSave& c, std::ostream* os) {
    *os << c.name;
}

// Nine cells, the first with a red big ring, and the members after "rings".
std::string NineCells(const std::string& firstCell, const std::string& rest) {
    // Both arguments are pasted in as raw JSON: `firstCell` is a whole array such as [0,-1],
    // `rest` is members without braces. The other eight cells are empty.
    std::string text = R"({"score":40,"topScore":40,"rings":[{"State":)" + firstCell + "}";
    for (int i = 1; i < 9; ++i) text += R"(,{"State":[-1,-1,-1]})";
    return text + "]," + rest + "}";
}

// Every position filled, nothing of one colour, and not marked over.
std::string FullBoard() {
    // Three different colours per cell keep the one-colour check from rejecting this text before
    // the full-board check is reached.
    std::string text = R"({"rings":[)";
    for (int i = 0; i < 9; ++i) text += std::string(i ? "," : "") + R"({"State":[0,1,2]})";
    return text + R"(],"nextRing":[0,-1,-1],"colors":3})";
}

class RingsBrokenSaveTest : public RingsModeFixture,
                            public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(RingsBrokenSaveTest, StartsANewGameWithOneLogLine) {
    PrefStore::Current().SetString(Id, GetParam().text);
    // Recording starts before Build, since the save is read and its error logged there.
    testing::LogRecorder log;
    Build();
    EXPECT_EQ(player.LiveBoard(), Flat({}));
    // The NineCells texts carry a score of 40, which must not leak into the new game.
    EXPECT_EQ(State().Score(), 0);
    ASSERT_NE(Piece(), nullptr);
    EXPECT_EQ(Game().currentColorsCount, 3);
    const auto stored = Stored();
    // The new game has replaced the broken text in the store.
    EXPECT_EQ(stored->GetRings().size(), 9u);
    EXPECT_EQ(stored->GetNextRings(), AsList(PieceStates()));
    // An assertion rather than an expectation, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(log.Errors().size(), 1u);
    const std::string line = log.Errors().front();
    EXPECT_NE(line.find(Id), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().problem), std::string::npos) << line;
}

// Each text breaks one rule and names the words its log line must contain. Absent members count as
// empty or zero: without "rings" the error speaks of 0 cells, without "colors" of colour count 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, RingsBrokenSaveTest,
    ::testing::Values(
        BrokenSave{"NotJson", R"({"rings": [{"State")", "Rings"},
        BrokenSave{"TooFewCells",
                   R"({"rings":[{"State":[0,-1,-1]}],"nextRing":[0,-1,-1],"colors":3})",
                   "1 cells, not 9"},
        BrokenSave{"NoRings", R"({"score":5,"topScore":5,"nextRing":[0,-1,-1],"colors":3})",
                   "0 cells"},
        BrokenSave{"StateBelowEmpty", NineCells("[-2,-1,-1]", R"("nextRing":[0,-1,-1],"colors":3)"),
                   "colour -2"},
        BrokenSave{"StateAtColorsCount",
                   NineCells("[8,-1,-1]", R"("nextRing":[0,-1,-1],"colors":3)"), "colour 8"},
        BrokenSave{"CellOfTwoStates", NineCells("[0,-1]", R"("nextRing":[0,-1,-1],"colors":3)"),
                   "2 ring states"},
        BrokenSave{"CellOfOneColour", NineCells("[1,1,1]", R"("nextRing":[0,-1,-1],"colors":3)"),
                   "one colour"},
        BrokenSave{"ColorsZero", NineCells("[0,-1,-1]", R"("nextRing":[0,-1,-1],"colors":0)"),
                   "colour count 0"},
        BrokenSave{"ColorsNegative", NineCells("[0,-1,-1]", R"("nextRing":[0,-1,-1],"colors":-3)"),
                   "colour count -3"},
        BrokenSave{"ColorsAboveTheMost",
                   NineCells("[0,-1,-1]", R"("nextRing":[0,-1,-1],"colors":9)"), "colour count 9"},
        BrokenSave{"ColorsMissing", NineCells("[0,-1,-1]", R"("nextRing":[0,-1,-1])"),
                   "colour count 0"},
        BrokenSave{"EmptyNextRing", NineCells("[0,-1,-1]", R"("nextRing":[],"colors":3)"),
                   "no piece"},
        BrokenSave{"NextRingOutOfRange",
                   NineCells("[0,-1,-1]", R"("nextRing":[-1,12,-1],"colors":3)"), "colour 12"},
        BrokenSave{"NextRingWithoutARing",
                   NineCells("[0,-1,-1]", R"("nextRing":[-1,-1,-1],"colors":3)"), "no ring"},
        BrokenSave{"FullBoardNotOver", FullBoard(), "full"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
