// The falling mode played with the keyboard in the real main scene: the number keys jump the
// brick to a column and Space drops it fast, A and D shift it as the arrows do, Enter drops it
// in its own column; the cursor follows the brick.

#include "FallingModeFixture.h"
#include "KeyboardPlay.h"
#include "app/MainScene.h"

namespace quorvel {
namespace {

class FallingKeysTest : public FallingModeFixture {
protected:
    // The middle of what the focus cursor outlines.
    Point2 CursorCentre() {
        const auto corners = Scene::Find(main_scene::Cursor)->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
};

TEST_F(FallingKeysTest, ANumberKeyJumpsToItsColumnAndSpaceDropsTheBrickFastThere) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}, {{4, 0}, 8}}, {2, 6}, 16);
    testing::KeyboardPlay keys{driver};
    keys.Press(Key::Digit5);
    EXPECT_EQ(Current().x, 4);
    EXPECT_FALSE(Game().isFalling);
    // The cursor shows from the first key, on the brick.
    const Point2 brick = Game().CellWorldCenter(Current());
    EXPECT_NEAR(CursorCentre().x, brick.x, 0.5f);
    EXPECT_NEAR(CursorCentre().y, brick.y, 0.5f);
    keys.Press(Key::Space);
    EXPECT_TRUE(Game().isFalling);
    driver.RunSeconds(5.0 / Game().fallSpeed + 0.05);
    EXPECT_EQ(Current(), (GridCoord{4, 1}));
    Settle();
    EXPECT_EQ(At(4, 1), 4);
    EXPECT_EQ(At(2, 6), 16);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

TEST_F(FallingKeysTest, ADShiftTheBrickAndEnterDropsItInItsOwnColumn) {
    Play({{{2, 6}, 4}, {{0, 0}, 2}}, {2, 6}, 8);
    testing::KeyboardPlay keys{driver};
    keys.Press(Key::A);
    EXPECT_EQ(Current().x, 1);
    keys.Press(Key::A, Key::D);
    EXPECT_EQ(Current().x, 1);
    keys.Press(Key::Enter);
    EXPECT_TRUE(Game().isFalling);
    Settle();
    EXPECT_EQ(At(1, 0), 4);
    EXPECT_EQ(Stored()->GetField(), Game().FieldNumbers());
}

}  // namespace
}  // namespace quorvel
