// Saving and resuming the block game: the tray's used slots, bricks of every colour, boards
// stored before the colour base was saved, and saved states that must start a new game.

#include "BlocksModeFixture.h"
#include "TestSupport.h"

#include <optional>

namespace quorvel {
namespace {

using BlocksSaveTest = BlocksModeFixture;

std::string JsonList(const std::vector<int>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

int BrickCount(const BlocksModeFixture::Board& board) {
    return static_cast<int>(board.size());
}

TEST_F(BlocksSaveTest, APlacementIsSavedAndAReloadResumesBoardTrayAndScore) {
    // Colour 0 is a brick like any other, on the board and in the tray.
    const Board board{{{0, 0}, 0}, {{3, 7}, 5}, {{9, 2}, 0}};
    Save(board, {{6, 90.0f, 0}, {5, 0.0f, 3}, {2, 270.0f, 5}}, 12, 90);
    Build();
    EXPECT_EQ(Live(), board);
    DropAndSettle(1, {5, 5});
    const Board placed = Live();
    ASSERT_EQ(BrickCount(placed), 7);

    Build();
    EXPECT_EQ(Live(), placed);
    EXPECT_EQ(State().Score(), 16);
    EXPECT_EQ(State().TopScore(), 90);
    EXPECT_EQ(Game().figures, (std::vector<int>{6, -1, 2}));
    // The used slot stays empty; the others hold their figures in their turns and colours.
    EXPECT_TRUE(Slot(1).bricks.empty());
    EXPECT_EQ(player.CompareWithStored(PrefStore::Current().GetString(Id)), "");
    EXPECT_EQ(Slot(0).bricks[0]->GetComponent<NumberedBrick>()->ColorIndex(), 0);

    // Only when the other two are placed does a new set come.
    DropAndSettle(0, {1, 2});
    EXPECT_TRUE(Slot(1).bricks.empty());
    DropAndSettle(2, {6, 3});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i).bricks.empty()) << i;
    EXPECT_EQ(player.CompareWithStored(PrefStore::Current().GetString(Id)), "");
}

TEST_F(BlocksSaveTest, ABoardStoredInTheFirstFormLoadsAsItAlwaysDidAndIsSavedInTheNewOne) {
    // Colour indices as values and 0 for empty, without a colour base: a colour-0 brick was
    // saved as 0 and so is, as it always was, an empty cell.
    std::vector<int> field(Size * Size, 0);
    field[GameState::FieldIndex({1, 1}, Size)] = 3;
    field[GameState::FieldIndex({4, 8}, Size)] = 5;
    field[GameState::FieldIndex({7, 0}, Size)] = 1;
    SaveText(R"({"score":21,"topScore":30,"field":)" + JsonList(field) +
             R"(,"isGameOver":false,"themeId":"","figures":[0,-1,4],)"
             R"("figureRotations":[0.0,0.0,180.0],"figureIndexes":[0,0,2]})");
    testing::LogRecorder log;
    Build();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Live(), (Board{{{1, 1}, 3}, {{4, 8}, 5}, {{7, 0}, 1}}));
    EXPECT_EQ(State().Score(), 21);
    EXPECT_TRUE(Slot(1).bricks.empty());

    DropAndSettle(0, {2, 2});
    auto stored = Stored();
    EXPECT_EQ(stored->ColorIndexBase(), 1);
    EXPECT_EQ(stored->GetField(), Flat({{{1, 1}, 3}, {{4, 8}, 5}, {{7, 0}, 1}, {{2, 2}, 0}}));
    // And the colour-0 brick comes back.
    Build();
    EXPECT_EQ(At(2, 2), 0);
}

struct BrokenSave {
    const char* name;
    std::string text;
};

// A valid save of the current form, with the member `name` given `value` (a JSON text); an
// empty name changes nothing.
std::string With(const std::string& name, const std::string& value) {
    std::vector<int> field(100, 0);
    field[5] = 2;
    field[50] = 6;
    std::vector<std::pair<std::string, std::string>> members = {
        {"score", "33"},
        {"topScore", "70"},
        {"field", JsonList(field)},
        {"isGameOver", "false"},
        {"themeId", "\"\""},
        {"figures", "[1,-1,10]"},
        {"figureRotations", "[90.0,0.0,270.0]"},
        {"figureIndexes", "[1,0,5]"},
        {"colorIndexBase", "1"},
    };
    for (auto& member : members)
        if (member.first == name) member.second = value;
    std::string text = "{";
    for (size_t i = 0; i < members.size(); ++i)
        text += (i ? ",\"" : "\"") + members[i].first + "\":" + members[i].second;
    return text + "}";
}

// A board of `count` empty cells, then `last` when given.
std::string Zeros(int count, std::optional<int> last = {}) {
    std::vector<int> field(static_cast<size_t>(count), 0);
    if (last) field.push_back(*last);
    return JsonList(field);
}

class BlocksBrokenSaveTest : public BlocksModeFixture,
                             public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(BlocksBrokenSaveTest, StartsANewGameWithOneLogLine) {
    SaveText(GetParam().text);
    testing::LogRecorder log;
    Build();
    EXPECT_EQ(State().Score(), 0);
    EXPECT_EQ(State().TopScore(), 70);
    EXPECT_EQ(BrickCount(Live()), GameController1010::StartingBricks);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i).bricks.empty()) << i;
    EXPECT_EQ(Stored()->GetField(), Game().FieldValues());
    EXPECT_EQ(player.CompareWithStored(PrefStore::Current().GetString(Id)), "");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Blocks"), std::string::npos) << log.Errors()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BlocksBrokenSaveTest,
    ::testing::Values(BrokenSave{"BoardTooShort", With("field", Zeros(99))},
                      BrokenSave{"BoardTooLong", With("field", Zeros(101))},
                      BrokenSave{"TwoFigures", With("figures", "[1,2]")},
                      BrokenSave{"FourRotations", With("figureRotations", "[0,0,0,0]")},
                      BrokenSave{"TwoColours", With("figureIndexes", "[1,2]")},
                      BrokenSave{"FigureIndexEleven", With("figures", "[11,0,0]")},
                      BrokenSave{"FigureIndexMinusTwo", With("figures", "[-2,0,0]")},
                      BrokenSave{"RotationOfFortyFive", With("figureRotations", "[45.0,0.0,0.0]")},
                      BrokenSave{"RotationOf360", With("figureRotations", "[0.0,360.0,0.0]")},
                      BrokenSave{"RotationOfMinus90", With("figureRotations", "[0.0,0.0,-90.0]")},
                      BrokenSave{"TrayColourSix", With("figureIndexes", "[6,0,0]")},
                      BrokenSave{"TrayColourMinusOne", With("figureIndexes", "[0,0,-1]")},
                      BrokenSave{"BoardColourSix", With("field", Zeros(99, 7))},
                      BrokenSave{"FirstFormBoardColourSix", With("colorIndexBase", "0")},
                      BrokenSave{"NegativeBoardEntry", With("field", Zeros(99, -1))},
                      BrokenSave{"ColourBaseTwo", With("colorIndexBase", "2")},
                      BrokenSave{"EverySlotUsed", With("figures", "[-1,-1,-1]")},
                      BrokenSave{"FieldNotAList", With("field", "\"none\"")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlocksSaveTest, AGameSavedAsOverStartsANewOneWithoutComplaint) {
    SaveText(With("isGameOver", "true"));
    testing::LogRecorder log;
    Build();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(State().IsGameOver());
    EXPECT_EQ(State().Score(), 0);
    EXPECT_EQ(State().TopScore(), 70);
    EXPECT_EQ(BrickCount(Live()), GameController1010::StartingBricks);
}

TEST_F(BlocksSaveTest, AValidSaveOfTheCurrentFormResumes) {
    SaveText(With("", ""));
    testing::LogRecorder log;
    Build();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Live(), (Board{{{0, 5}, 1}, {{5, 0}, 5}}));
    EXPECT_EQ(State().Score(), 33);
    EXPECT_EQ(Game().figures, (std::vector<int>{1, -1, 10}));
}

}  // namespace
}  // namespace quorvel
