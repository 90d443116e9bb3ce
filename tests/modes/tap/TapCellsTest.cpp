// The board's bricks as cells a tap plays, to whoever cannot see them: each labelled by its
// number and place, in reading order, and a press on one plays it as a tap does.

#include "TapModeFixture.h"
#include "engine/Control.h"

namespace quorvel {
namespace {

using TapCellsTest = TapModeFixture;

std::vector<ControlView> Cells(ViewObject& canvas) {
    std::vector<ControlView> cells;
    for (ControlView& control : ReachableControls(canvas))
        if (control.role == "cell") cells.push_back(control);
    return cells;
}

TEST_F(TapCellsTest, EveryBrickIsALabelledCellAndPressingOnePlaysIt) {
    Save({"8 7 8 7 8",  //
          "7 8 7 8 7",  //
          "8 7 8 7 8",  //
          "7 8 7 8 7",  //
          "8 7 8 7 8",  //
          "2 2 7 8 7"});
    Build();
    ViewObject& canvas = driver.GetEngine().Canvas();
    std::vector<ControlView> cells = Cells(canvas);
    ASSERT_EQ(cells.size(), 30u);
    EXPECT_EQ(cells.front().label, "8, row 1, column 1");
    EXPECT_EQ(cells[6].label, "8, row 2, column 2");
    EXPECT_EQ(cells.back().label, "7, row 6, column 5");

    const ControlView pair = cells[25];
    ASSERT_EQ(pair.label, "2, row 6, column 1");
    driver.Tap((pair.min + pair.max) * 0.5f);
    ASSERT_TRUE(player.WaitUntilReady());
    EXPECT_GT(State().Score(), 0);
    // After the move every label says the brick that stands there now.
    cells = Cells(canvas);
    ASSERT_EQ(cells.size(), 30u);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column) {
            const NumberedBrick* brick = Game().BrickAt({column, 5 - row});
            ASSERT_NE(brick, nullptr);
            const int number = brick->Number();
            EXPECT_EQ(cells[static_cast<size_t>(row * 5 + column)].label,
                      std::to_string(number) + ", row " + std::to_string(row + 1) + ", column " +
                          std::to_string(column + 1));
        }
    }
}

}  // namespace
}  // namespace quorvel
