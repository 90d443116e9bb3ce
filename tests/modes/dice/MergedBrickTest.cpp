// The die: its special face on the top number and its turn in the tray.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "modes/dice/MergedBrick.h"

namespace quorvel {
namespace {

using testing::Grey;
using testing::MakeTheme;

// Members are built in the order they are declared, so the environment exists before the driver
// and the die's template are made, and outlives both.
struct MergedBrickTest : ::testing::Test {
    testing::BoardEnvironment environment;
    HeadlessDriver driver;
    ViewTemplate mergedTemplate = testing::BrickTemplate<MergedBrick>("Die", 0.1f);
    int completions = 0;

    void SetTheme(std::shared_ptr<ThemePreset> theme) {
        ThemeController::Instance().SetCurrentTheme(std::move(theme));
    }
    template <typename Kind>
    Kind& Spawn(const ViewTemplate& t) {
        return *Instantiate(t).GetComponent<Kind>();
    }
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

// Number 7 overrides both the theme's label type and the die's own colour index: with index 2 set,
// the face and body still take the colours at index 5, the last of six. Both label types run,
// since a text theme must also switch from label to image.
TEST_F(MergedBrickTest, TheTopDieShowsItsSpecialFaceOnTheLastThemeColours) {
    for (LabelType type : {LabelType::Text, LabelType::Sprite}) {
        SetTheme(MakeTheme(6, type, true));
        MergedBrick& die = Spawn<MergedBrick>(mergedTemplate);
        die.xBrick = "dice_seven";
        die.SetNumber(7);
        die.SetColorIndex(2);
        EXPECT_FALSE(die.label->IsEnabled());
        EXPECT_TRUE(die.labelImage->IsEnabled());
        EXPECT_EQ(die.labelImage->sprite, "dice_seven");
        EXPECT_EQ(die.labelImage->color, Grey(5));
        EXPECT_EQ(die.sprite->color, Grey(55));

        // The same die goes back to 6, so the special face has to be undone: the image stays on
        // only for sprite labels, now showing the sprite of index 5.
        die.SetNumber(6);
        die.SetColorIndex(5);
        EXPECT_EQ(die.labelImage->IsEnabled(), type == LabelType::Sprite);
        EXPECT_EQ(die.sprite->color, Grey(55));
        if (type == LabelType::Sprite) {
            EXPECT_EQ(die.labelImage->sprite, "n5");
        }
    }
}

TEST_F(MergedBrickTest, DieTurnsToItsTargetInARotationTween) {
    MergedBrick& die = Spawn<MergedBrick>(mergedTemplate);
    driver.Tick(0.06);
    // After 0.06 seconds the turn is still under way; after 0.12 it rests exactly on the target
    // and has reported its end once.
    die.DoRotate(Rotation::FromEulerZ(-90.0f), Count());
    driver.Tick(0.06);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(die.Object().Rect().localRotation, Rotation::FromEulerZ(-90.0f));
    driver.Tick(0.06);
    EXPECT_EQ(die.Object().Rect().localRotation, Rotation::FromEulerZ(-90.0f));
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace quorvel
