/*
 * Checks a numbered brick on its own: how it takes its colours and label from the current theme,
 * how it reacts to clicks and destruction, and how its motions run and report completion. Each
 * test sets a theme or a duration, spawns a brick from a template and steps time through the
 * headless driver. The motion tests share one brick and one completion counter in a derived
 * fixture. Motions use up the current frame's step as soon as they start, so several tests tick
 * once beforehand to fix that step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardTestSupport.h"

namespace quorvel {
namespace {

using testing::Grey;
using testing::MakeTheme;

struct BrickTest : ::testing::Test {
    testing::BoardEnvironment environment;
    HeadlessDriver driver;
    ViewTemplate numberedTemplate = testing::BrickTemplate("Brick", 0.1f);

    void SetTheme(std::shared_ptr<ThemePreset> theme) {
        ThemeController::Instance().SetCurrentTheme(std::move(theme));
    }
    template <typename Kind = NumberedBrick>
    Kind& Spawn(const ViewTemplate& t) {
        return *Instantiate(t).GetComponent<Kind>();
    }
    // Overload for the common case; the template above serves other brick kinds and templates.
    NumberedBrick& Spawn() { return Spawn(numberedTemplate); }
};

struct ColourCase {
    int colours;
    int colorIndex;
    int expected;

    friend void PrintTo(const ColourCase& c, std::ostream* os) {
        *os << c.colours << " colours, index " << c.colorIndex;
    }
};

class BrickColourTest : public BrickTest, public ::testing::WithParamInterface<ColourCase> {};

// An index past the end takes the last entry and a negative one the first: with 10 colours 12
// gives 9 and -2 gives 0, and with a single colour 5 gives 0.
TEST_P(BrickColourTest, ColourIndexIsClampedToTheThemeLists) {
    const ColourCase& c = GetParam();
    SetTheme(MakeTheme(c.colours, LabelType::Sprite, true));
    NumberedBrick& brick = Spawn();
    brick.SetColorIndex(c.colorIndex);
    EXPECT_EQ(brick.labelImage->color, Grey(c.expected));
    EXPECT_EQ(brick.labelImage->sprite, "n" + std::to_string(c.expected));
    // The test theme's brick colours start at grey 50 and its label colours at grey 0, so a value
    // tells which list it was taken from as well as which entry.
    EXPECT_EQ(brick.sprite->color, Grey(50 + c.expected));
    EXPECT_EQ(brick.label->color, Grey(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Clamping, BrickColourTest,
                         ::testing::Values(ColourCase{10, 12, 9}, ColourCase{10, 3, 3},
                                           ColourCase{10, 9, 9}, ColourCase{10, -2, 0},
                                           ColourCase{1, 5, 0}));

// The image is given a sprite and colour of its own first, so that any write to it while hidden
// would show.
TEST_F(BrickTest, TextThemeShowsTheLabelAndHidesTheImageWithoutTouchingIt) {
    SetTheme(MakeTheme(4, LabelType::Text, true));
    NumberedBrick& brick = Spawn();
    brick.labelImage->sprite = "old";
    brick.labelImage->color = Grey(99);
    brick.SetNumber(-15);
    brick.SetColorIndex(2);
    EXPECT_EQ(brick.label->text, "-15");
    EXPECT_TRUE(brick.label->IsEnabled());
    EXPECT_EQ(brick.label->color, Grey(2));
    EXPECT_FALSE(brick.labelImage->IsEnabled());
    EXPECT_EQ(brick.labelImage->sprite, "old");
    EXPECT_EQ(brick.labelImage->color, Grey(99));
    EXPECT_EQ(brick.sprite->color, Grey(52));
}

// The last argument leaves out the label sprites. The image is still the label shown, but with
// nothing to take from the theme it keeps its sprite and colour.
TEST_F(BrickTest, SpriteThemeWithoutCollectionShowsTheImageAsItWas) {
    SetTheme(MakeTheme(4, LabelType::Sprite, false));
    NumberedBrick& brick = Spawn();
    brick.labelImage->sprite = "old";
    brick.labelImage->color = Grey(99);
    brick.SetColorIndex(1);
    EXPECT_TRUE(brick.labelImage->IsEnabled());
    EXPECT_FALSE(brick.label->IsEnabled());
    EXPECT_EQ(brick.labelImage->sprite, "old");
    EXPECT_EQ(brick.labelImage->color, Grey(99));
    EXPECT_EQ(brick.sprite->color, Grey(51));
}

TEST_F(BrickTest, ABrickWithoutLabelsIsStillRecoloured) {
    SetTheme(MakeTheme(4, LabelType::Sprite, true));
    NumberedBrick& brick = Spawn();
    // Both label references are emptied, so setting the number and the colour must cope with
    // either one missing.
    brick.label.Reset();
    brick.labelImage.Reset();
    brick.SetNumber(3);
    brick.SetColorIndex(3);
    EXPECT_EQ(brick.sprite->color, Grey(53));
}

TEST_F(BrickTest, ABrickRecoloursAtItsFirstFrameAndOnEveryThemeChangeUntilDestroyed) {
    SetTheme(MakeTheme(4, LabelType::Text, false));
    NumberedBrick& brick = Spawn();
    Ref<NumberedBrick> ref = brick;
    // Overwrites the colour so that the first frame has something to put right; entry 0 of the
    // theme is grey 50.
    brick.sprite->color = Grey(0);
    driver.Tick();
    EXPECT_EQ(brick.sprite->color, Grey(50));
    auto other = MakeTheme(4, LabelType::Sprite, true);
    // A colour found nowhere else in the theme, so a match can only come from the new list.
    other->spriteColors[0] = {1.0f, 0.0f, 0.0f, 1.0f};
    SetTheme(other);
    EXPECT_EQ(brick.sprite->color, (ColorRgba{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(brick.labelImage->IsEnabled());
    // Compared relative to this count, because the brick need not be the only listener.
    const size_t listeners = ThemeController::Instance().ThemeChanged.ListenerCount();
    ViewObject::Destroy(brick.Object());
    EXPECT_FALSE(brick.IsDestroyed());  // takes effect at the end of the frame
    driver.Tick();
    // The brick is gone from here on, so it is looked at only through the Ref, which has become
    // empty.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ThemeController::Instance().ThemeChanged.ListenerCount(), listeners - 1);
    // Changes the theme once more to show that the destroyed brick is no longer called.
    SetTheme(MakeTheme(2, LabelType::Text, false));
}

TEST_F(BrickTest, IsDestroyedIsSetWhenTheViewIsDestroyed) {
    NumberedBrick& brick = Spawn();
    bool seenByOnDestroy = false;
    // A sibling component sees the flag in its own OnDestroy, after the brick's.
    struct Watcher : Component {
        NumberedBrick* brick = nullptr;
        bool* seen = nullptr;
        // Copies the flag into a variable of the test, since neither component can be read after
        // the destruction.
        void OnDestroy() override { *seen = brick->IsDestroyed(); }
    };
    auto& watcher = brick.Object().AddComponent<Watcher>();
    watcher.brick = &brick;
    watcher.seen = &seenByOnDestroy;
    // Destroys within the call, so the result can be checked without a frame in between.
    ViewObject::DestroyImmediate(brick.Object());
    EXPECT_TRUE(seenByOnDestroy);
}

TEST_F(BrickTest, ClickRaisesPointerClickWithTheBrick) {
    NumberedBrick& brick = Spawn();
    brick.Object().Rect().anchoredPosition = {300.0f, 300.0f};
    driver.Tap({300.0f, 300.0f});  // no listener: nothing to do
    std::vector<Brick*> clicked;
    Subscription s = brick.PointerClick.Subscribe([&](Brick& b) { clicked.push_back(&b); });
    // Ten units off the centre still hits the brick; the tap at (600, 600) must miss it.
    driver.Tap({310.0f, 290.0f});
    driver.Tap({600.0f, 600.0f});
    EXPECT_EQ(clicked, (std::vector<Brick*>{&brick}));
}

// The base fixture is complete before this brick is spawned, so the environment and the driver are
// already in place.
struct BrickMotionTest : BrickTest {
    NumberedBrick& brick = Spawn();
    int completions = 0;
    // The returned function adds to the fixture's counter, so several motions can be counted
    // together.
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
    Point2 Position() const { return brick.Object().Rect().anchoredPosition; }
};

TEST_F(BrickMotionTest, PathWalksOneLegPerPositionAndCompletesOnce) {
    brick.moveDuration = 0.1f;
    // Makes the current step 0.05, half a leg, which the path uses up inside the call: the brick
    // is at 50 straight away.
    driver.Tick(0.05);
    brick.DoLocalPath({{100.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 100.0f}}, Count());
    EXPECT_EQ(Position(), (Point2{50.0f, 0.0f}));
    driver.Tick(0.05);  // first leg ends, the second starts inside the same step
    EXPECT_EQ(Position(), (Point2{100.0f, 50.0f}));
    // Each leg takes two steps, the first of them in the step that ends the leg before. Three legs
    // therefore finish on the third tick after the call.
    driver.Tick(0.05);
    EXPECT_EQ(Position(), (Point2{50.0f, 100.0f}));
    EXPECT_EQ(completions, 0);
    driver.Tick(0.05);
    EXPECT_EQ(Position(), (Point2{0.0f, 100.0f}));
    EXPECT_EQ(completions, 1);
    driver.RunFrames(10, 0.05);
    EXPECT_EQ(completions, 1);
}

// A fall follows the brick's easing; a walk leg stays linear whatever the easing.
TEST_F(BrickMotionTest, FallsAreEasedByTheBricksEasingAndWalksAreNot) {
    brick.moveDuration = 0.1f;
    // Halfway through the time this easing has covered a quarter of the way, -50 of -200, where a
    // linear move would be at -100.
    brick.fallEasing = Easing::EaseIn;
    driver.Tick(0.05);
    brick.DoLocalFall({0.0f, -200.0f}, Count());
    EXPECT_EQ(Position(), (Point2{0.0f, -50.0f}));
    driver.Tick(0.05);
    EXPECT_EQ(Position(), (Point2{0.0f, -200.0f}));
    EXPECT_EQ(completions, 1);
    brick.DoLocalMove({100.0f, -200.0f}, Count());
    // The walk is at half its distance after half its time, although the easing is still set.
    EXPECT_EQ(Position(), (Point2{50.0f, -200.0f}));
}

TEST_F(BrickMotionTest, EmptyPathCompletesAtOnce) {
    brick.DoLocalPath({}, Count());
    EXPECT_EQ(completions, 1);
    // An empty completion must be accepted; calling an empty std::function would throw.
    brick.DoLocalPath({}, {});
}

TEST_F(BrickMotionTest, ZeroDurationLegsJumpAndCompleteInsideTheCall) {
    brick.moveDuration = 0.0f;
    brick.DoLocalMove({10.0f, 20.0f}, Count());
    EXPECT_EQ(Position(), (Point2{10.0f, 20.0f}));
    brick.DoLocalPath({{1.0f, 1.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}}, Count());
    EXPECT_EQ(Position(), (Point2{3.0f, 3.0f}));
    // One completion for the move and one for the whole path, not one for each leg.
    EXPECT_EQ(completions, 2);
}

TEST_F(BrickMotionTest, NothingAdvancesOrFiresWhileTheTimeScaleIsZero) {
    brick.moveDuration = 0.1f;
    driver.GetEngine().HoldTime("test", true);
    // A frame under the hold makes the current step zero before the motions start, so that they do
    // not advance in their own calls.
    driver.Tick();
    brick.DoLocalMove({100.0f, 0.0f}, Count());
    brick.DoLandingAnimation(Count());
    brick.DoMergingAnimation(Count());
    driver.RunFrames(120);
    EXPECT_EQ(Position(), (Point2{0.0f, 0.0f}));
    EXPECT_EQ(completions, 0);
    driver.GetEngine().HoldTime("test", false);
    // Long enough for the move of 0.1 seconds and for both animations of a quarter second.
    driver.RunSeconds(0.3);
    EXPECT_EQ(Position(), (Point2{100.0f, 0.0f}));
    EXPECT_EQ(completions, 3);
}

TEST_F(BrickMotionTest, LandingAndMergingFireTheirTriggersAndCompleteAQuarterSecondLater) {
    auto* animator = brick.Object().GetComponent<Animator>();
    brick.DoLandingAnimation(Count());
    driver.Tick(0.05);
    EXPECT_EQ(animator->CurrentClip(), "Land");
    // These frames bring the time to 0.2 seconds, and the next tick to 0.25, where the completion
    // is due.
    driver.RunFrames(3, 0.05);
    EXPECT_EQ(completions, 0);
    driver.Tick(0.05);
    EXPECT_EQ(completions, 1);
    // Passing no completion is allowed here too. The clip is read one tick after each call, once
    // the animator has taken up its trigger.
    brick.DoMergingAnimation({});
    driver.Tick(0.05);
    EXPECT_EQ(animator->CurrentClip(), "Merge");
    brick.DoBlinkingAnimation();
    driver.Tick(0.05);
    EXPECT_EQ(animator->CurrentClip(), "Blink");
    brick.DoStopBlinking();
    driver.Tick(0.05);
    EXPECT_EQ(animator->CurrentClip(), "Default");
}

TEST_F(BrickMotionTest, DestroyingTheBrickDropsTheCompletionsOfItsMotions) {
    brick.moveDuration = 0.1f;
    driver.Tick();
    brick.DoLocalPath({{10.0f, 0.0f}, {20.0f, 0.0f}}, Count());
    brick.DoMergingAnimation(Count());
    driver.Tick();
    ViewObject::Destroy(brick.Object());
    // One second is well past the end of both the path and the merge, so a completion that
    // survived the brick would have been counted.
    driver.RunSeconds(1.0);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace quorvel
