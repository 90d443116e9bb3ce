// How to play through the real main scene: every mode's page, from the pause screen, the
// settings and the offer of the mode locked, with its rules; Escape closes it; it holds the
// game's time and fits the windows.

#include <algorithm>

#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "app/HowToPlayScreen.h"
#include "engine/Time.h"

namespace quorvel {
namespace {

using testing::ExpectCardFitsWithReadableTexts;
using testing::MainSceneFixture;

using testing::AllModes;
using testing::Mode;

class HowToPlay : public MainSceneFixture, public ::testing::WithParamInterface<Mode> {
protected:
    // Two frames pass after the tap, so that the view it opens or closes is settled before the
    // next lookup.
    void Tap(const char* name) {
        TapOn(name);
        driver->RunFrames(2);
    }
    // Down and up are queued together, so no key stays held into the next press.
    void Press(Key key) {
        driver->GetEngine().GetInput().QueueKeyDown(key);
        driver->GetEngine().GetInput().QueueKeyUp(key);
        driver->RunFrames(2);
    }
    // The page shows the mode's title and every one of its rules.
    void ExpectPageOf(Mode mode, const std::string& title) {
        // A failed ASSERT leaves only this helper, before the card is dereferenced below; the
        // calling test runs on.
        ASSERT_NE(Find(main_scene::HowToPlay), nullptr);
        EXPECT_EQ(TextOf(main_scene::HowToPlayMode), title);
        const std::vector<std::string>& rules = HowToPlayScreen::RulesOf(mode->id);
        EXPECT_GE(rules.size(), 3u);
        std::vector<Text*> texts;
        // With false, texts on hidden objects are left out, so a rule that is built but not shown
        // fails the check.
        Find("HowToPlayCard")->GetComponentsInChildren(texts, false);
        for (const std::string& rule : rules) {
            // The whole string must match: a rule split over two texts, or set with a prefix,
            // would not be found.
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Text* text) {
                return text->text == rule;
            })) << rule;
        }
    }
};

TEST_P(HowToPlay, OpensFromEachOfItsThreePlaces) {
    // Both presets share the mode's id and rules, so only the title tells which of them the page
    // was opened for.
    Mode mode = GetParam();
    // The second preset is the same mode, locked.
    UsePresets({{"Open", 0, 0, mode->id}, {"Locked", 0, 100, mode->id}});
    Start();

    Tap(main_scene::PauseToggle);
    Tap(main_scene::PauseHowToPlay);
    ExpectPageOf(mode, "Open");
    // Read with the page already open; exact equality then demands that half a second of frames
    // adds nothing to the scaled clock.
    const double at = Time::ScaledTime();
    driver->RunSeconds(0.5);
    EXPECT_EQ(Time::ScaledTime(), at) << "the game's time is held";
    Press(Key::Escape);
    EXPECT_EQ(Find(main_scene::HowToPlay), nullptr);
    Press(Key::Escape);  // resumes

    Tap(main_scene::SettingsButton);
    Tap(main_scene::SettingsHowToPlay);
    ExpectPageOf(mode, "Open");
    Tap(main_scene::CloseHowToPlay);
    EXPECT_EQ(Find(main_scene::HowToPlay), nullptr);
    EXPECT_NE(Find(main_scene::Settings), nullptr) << "back to the settings";
    // The settings are still open under the closed page; this Escape is for them, before the
    // carousel is used.
    Press(Key::Escape);

    Tap(main_scene::Next);
    driver->RunSeconds(0.5);
    Tap(main_scene::LockHowToPlay);
    ExpectPageOf(mode, "Locked");
    Press(Key::Escape);
    EXPECT_EQ(Find(main_scene::HowToPlay), nullptr);
    EXPECT_NE(Find(main_scene::Unlock), nullptr) << "the offer is still there";
}

INSTANTIATE_TEST_SUITE_P(Modes, HowToPlay, ::testing::ValuesIn(AllModes()),
                         [](const auto& info) { return info.param->id; });

// A fixture of its own, since its parameter is a window and not a mode.
class HowToPlayAt : public MainSceneFixture, public ::testing::WithParamInterface<Point2> {};

TEST_P(HowToPlayAt, FitsTheWindowWithReadableTexts) {
    const Point2 window = GetParam();
    UsePresets({{"Path", 0, 0, "Path"}});
    Start(window);
    TapOn(main_scene::PauseToggle);
    driver->RunFrames(2);
    TapOn(main_scene::PauseHowToPlay);
    driver->RunFrames(2);
    ViewObject* card = Find("HowToPlayCard");
    ASSERT_NE(card, nullptr);
    ExpectCardFitsWithReadableTexts(*card, window);
}

// Two upright windows, the smaller being the smallest phone the game is made for, and a wide one.
INSTANTIATE_TEST_SUITE_P(Windows, HowToPlayAt,
                         ::testing::Values(Point2{540, 960}, Point2{360, 640}, Point2{1280, 720}),
                         testing::WindowName);

}  // namespace
}  // namespace quorvel
