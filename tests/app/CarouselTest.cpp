// The carousel away from its arrows: a tap on a page dot goes to its mode, and a sweep across
// the bar, the scores or the carousel's strip flips it, while a drag on the board or its pieces
// plays and never flips.

#include "MainSceneFixture.h"
#include "app/CarouselFlip.h"
#include "app/GameSelector.h"
#include "engine/Time.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;

class Carousel : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        UsePresets({{"First", 0, 0}, {"Second", 0, 0}, {"Third", 0, 0}});
    }
    std::string Current() { return UserProgress::Current().CurrentGameId(); }
    // The middle of a part of the scene, moved by this many layout units.
    Point2 Within(const char* name, Point2 units = {}) {
        return At(name) + units * driver->GetEngine().CanvasScale();
    }
    void Sweep(Point2 from, Point2 by) {
        driver->Drag(from, from + by * driver->GetEngine().CanvasScale());
        driver->RunFrames(2);
    }
};

TEST_F(Carousel, ATapOnADotGoesToItsModeAndTheModesNameShows) {
    Start({540, 960});
    EXPECT_EQ(TextOf(main_scene::ModeTitle), "First");
    TapControl("Third");
    EXPECT_EQ(Current(), "Third");
    EXPECT_EQ(TextOf(main_scene::ModeTitle), "Third");
    for (const char* dot : {"First", "Second", "Third"})
        EXPECT_EQ(ControlLabelled(dot)->on, std::string(dot) == "Third") << dot;
    // The current mode's own dot leaves its game as it is.
    const ViewObject* board = Find("Third");
    TapControl("Third");
    EXPECT_EQ(Find("Third"), board);
    TapControl("First");
    EXPECT_EQ(Current(), "First");
}

TEST_F(Carousel, ASweepAcrossTheBarTheScoresOrTheStripFlipsIt) {
    const float distance = CarouselSwipe::SwipeDistance;
    struct Case {
        const char* strip;
        Point2 by;  // layout units
        const char* mode;
    };
    const Case cases[] = {
        // Leftwards shows the next mode, rightwards the one before.
        {"Bar", {-2 * distance, 0}, "Second"},
        {"Scores", {2 * distance, 0}, "Third"},
        {main_scene::Navigation, {-2 * distance, 0}, "Second"},
        // From a control on the strip too: the sweep is the strip's, not a tap.
        {main_scene::SettingsButton, {-2 * distance, 0}, "Second"},
        // Too short, or more up than across: nothing.
        {"Bar", {-distance * 0.8f, 0}, "First"},
        {"Scores", {distance * 1.2f, distance * 1.0f}, "First"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strip) + " by " + std::to_string(c.by.x));
        UserProgress::Current().SetCurrentGameId("First");
        Start({540, 960});
        Sweep(Within(c.strip), c.by);
        EXPECT_EQ(Current(), c.mode);
        EXPECT_EQ(Find(main_scene::Settings), nullptr) << "the settings control was not pressed";
    }
}

TEST_F(Carousel, ADragOnTheBoardOrThePiecesPlaysAndNeverFlips) {
    UsePresets({{"First", 0, 0}, {"Second", 0, 0}});
    Start({540, 960});
    const float across = 3 * CarouselSwipe::SwipeDistance;
    Sweep(Within("FieldBackground", {across * 0.5f, 0}), {-across, 0});
    EXPECT_EQ(Current(), "First");
    // A drag from the tray is the tray's.
    Sweep(Within("Tray"), {-across, CarouselSwipe::SwipeDistance * 3});
    EXPECT_EQ(Current(), "First");
}

TEST_F(Carousel, FromThePauseScreenASweepEndsThePauseAndFlips) {
    Start({540, 960});
    TapControl("Pause");
    driver->RunSeconds(0.5);
    ASSERT_NE(Find("Paused"), nullptr);
    Sweep(Within("Bar"), {-2 * CarouselSwipe::SwipeDistance, 0});
    EXPECT_EQ(Current(), "Second");
    EXPECT_EQ(Find("Paused"), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(Carousel, NothingFlipsBehindAPanelOrADialog) {
    Start({540, 960});
    TapControl("Themes");
    driver->RunSeconds(0.3);
    Sweep(Within("Bar"), {-2 * CarouselSwipe::SwipeDistance, 0});
    EXPECT_EQ(Current(), "First");
    TapControl("Close themes");
    driver->RunSeconds(0.3);
    TapControl("Get coins");
    driver->RunFrames(3);
    ASSERT_TRUE(CardShown());
    Sweep(Within("Scores"), {2 * CarouselSwipe::SwipeDistance, 0});
    EXPECT_EQ(Current(), "First");
}

}  // namespace
}  // namespace quorvel
