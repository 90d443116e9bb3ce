/*
 * Plays parsed scripts against an engine that runs without a display. ScriptPlayer::Next feeds
 * input to the engine and returns a step; after a Tick step the caller has to run one engine frame
 * before asking again, which is what puts a press and its release into different frames. The
 * fixture's Play runs that loop, and the tests then look at the clicks, drag events, key states
 * and frame counts that result.
 */
#include "backends/sdl/ScriptPlayer.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Time.h"

namespace quorvel {
namespace {

// Records what reaches a drag handler, with the frame it arrived in.
class DragProbe : public Component,
                  public DragHandler,
                  public PointerDownHandler,
                  public PointerUpHandler {
public:
    // Both lists grow by one entry per event, so an index means the same event in each.
    std::vector<std::string> events;
    std::vector<Point2> positions;
    void OnPointerDown(const PointerEventData& d) override { Record("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Record("up", d); }
    void OnBeginDrag(const PointerEventData& d) override { Record("begin", d); }
    void OnDrag(const PointerEventData& d) override { Record("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Record("end", d); }

private:
    // Joins the event's name and the current frame, as in "down@1", so that one comparison covers
    // order and timing.
    void Record(const char* what, const PointerEventData& d) {
        events.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount()));
        positions.push_back(d.position);
    }
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    // A 400 × 800 pixel screen: the canvas is 1080 × 2160 layout units at a scale of 0.37.
    ScriptPlayerTest() : driver_({400, 800}) {}

    // Runs the whole script; returns the steps other than frames.
    std::vector<ScriptPlayer::Step> Play(const std::string& text) {
        // Every call starts a new player, but the engine carries on, so frame counts add up over
        // several calls in one test.
        ScriptParseResult parsed = ParseScript(text);
        EXPECT_EQ(parsed.error, "");
        ScriptPlayer player(parsed.commands);
        std::vector<ScriptPlayer::Step> other;
        // Ends at the first step that is neither a tick nor a screenshot. That last step is
        // returned too, so the list is never empty.
        for (;;) {
            ScriptPlayer::Step step = player.Next(driver_.GetEngine().GetInput(), mapping_);
            if (step.kind == ScriptPlayer::Step::Kind::Tick) {
                driver_.Tick();
                continue;
            }
            other.push_back(step);
            if (step.kind != ScriptPlayer::Step::Kind::Screenshot) return other;
        }
    }

    // An object covering the screen's left half, lower half in world terms.
    ViewObject& LowerLeftTarget() {
        LayoutRect rect;
        rect.anchorMin = {0, 0};
        rect.anchorMax = {0.5f, 0.5f};
        // With no extra size the anchors alone decide the area: 200 x 400 pixels from the
        // bottom-left corner. Script y = 700 becomes world y = 100, which is inside.
        rect.sizeDelta = {0, 0};
        ViewObject& target = driver_.GetEngine().Canvas().CreateChild("Target", rect);
        target.AddComponent<Image>();
        return target;
    }

    HeadlessDriver driver_;
    ScreenMapping mapping_{{400, 800}, {400, 800}};
};

TEST_F(ScriptPlayerTest, TapClicksWhatIsUnderScreenshotCoordinates) {
    ViewObject& target = LowerLeftTarget();
    int clicks = 0;
    Subscription s = target.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    // y = 700 from the top is near the bottom: on the target.
    Play("tap 100 700\n");
    EXPECT_EQ(clicks, 1);
    // Near the top: above the target, in world terms y = 700.
    Play("tap 100 100\n");
    EXPECT_EQ(clicks, 1);
    // A press and a release written separately must count as a click just as a tap does.
    Play("down 100 700\nup 100 700\n");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptPlayerTest, FramesAndWaitsAdvanceTimeInSixtiethsOfASecond) {
    long before = driver_.GetEngine().frameCount;
    Play("frames 3\nwait 0.5\nkey LEFT\n");
    // The wait takes 0.5 * 60 = 30 frames and the key press one more, which makes 34 in all.
    EXPECT_EQ(driver_.GetEngine().frameCount - before, 3 + 30 + 1);
    EXPECT_NEAR(driver_.GetEngine().unscaledTime, 34.0 / 60.0, 1e-6);
}

TEST_F(ScriptPlayerTest, DragPressesMovesInStepsAndReleasesInSeparateFrames) {
    DragProbe& probe = LowerLeftTarget().AddComponent<DragProbe>();
    long start = driver_.GetEngine().frameCount;
    Play("drag 20 780 180 620 0.05\n");  // three steps
    // Frames are counted from where the engine stood before the script: the press falls in the
    // first, the three moves in the next three and the release in the fifth. The first move both
    // begins the drag and reports it.
    auto at = [&](int frame) { return std::to_string(start + frame); };
    std::vector<std::string> expected = {"down@" + at(1), "begin@" + at(2), "drag@" + at(2),
                                         "drag@" + at(3), "drag@" + at(4),  "up@" + at(5),
                                         "end@" + at(5)};
    EXPECT_EQ(probe.events, expected);
    ASSERT_FALSE(probe.positions.empty());
    // Script y counts from the top of 800 pixels: 800 - 780 = 20 at the press and 800 - 620 = 180
    // at the release.
    EXPECT_EQ(probe.positions.front(), (Point2{20, 20}));
    EXPECT_EQ(probe.positions.back(), (Point2{180, 180}));
}

TEST_F(ScriptPlayerTest, ScreenshotAndQuitStepsCarryTheirLine) {
    std::vector<ScriptPlayer::Step> steps = Play("frames 1\nscreenshot a.png\n\nquit\nframes 5\n");
    // Quit ends the playback, so the five frames after it never run.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, ScriptPlayer::Step::Kind::Screenshot);
    EXPECT_EQ(steps[0].file, "a.png");
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, ScriptPlayer::Step::Kind::Quit);
    EXPECT_EQ(steps[1].line, 4);
    // A screenshot step uses up no frame of its own.
    EXPECT_EQ(driver_.GetEngine().frameCount, 1);
}

TEST_F(ScriptPlayerTest, KeysArePressedAndReleasedWithinAFrame) {
    struct Case {
        const char* name;
        Key key;
    };
    // The engine is shared by all the cases, so each one has to leave its key released for the
    // next.
    for (Case c : {Case{"LEFT", Key::Left}, Case{"ESCAPE", Key::Escape}, Case{"R", Key::R},
                   Case{"4", Key::Digit4}, Case{"PAGEDOWN", Key::PageDown}}) {
        ScriptParseResult parsed = ParseScript(std::string("key ") + c.name);
        ScriptPlayer player(parsed.commands);
        ASSERT_EQ(player.Next(driver_.GetEngine().GetInput(), mapping_).kind,
                  ScriptPlayer::Step::Kind::Tick);
        driver_.Tick();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.name;
        EXPECT_TRUE(Input::GetKey(c.key)) << c.name;
        // The script is over by now, yet the release shows only after one more frame, which the
        // test runs itself.
        EXPECT_EQ(player.Next(driver_.GetEngine().GetInput(), mapping_).kind,
                  ScriptPlayer::Step::Kind::End);
        driver_.Tick();
        EXPECT_FALSE(Input::GetKey(c.key)) << c.name;
    }
}

}  // namespace
}  // namespace quorvel
