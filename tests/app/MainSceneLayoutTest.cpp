// The main scene at every window shape, read from the live scene's rectangles: the named parts
// keep their order, never overlap, stay inside the window, and every control, named or not, is
// big enough for a finger.

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "MainSceneFixture.h"
#include "app/GameSelector.h"
#include "app/TakeBackControls.h"
#include "shell/HintPlate.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box BoxOf(const ViewObject& object) {
    const auto c = object.GetWorldCorners();
    Box box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Point2 p : c) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

// The parts of every mode that must never overlap one another; the bar's controls are checked
// as the bar.
const std::vector<const char*> Parts = {"AdsBanner", "Bar",        "Score",
                                        "Best",      "Navigation", "FieldBackground"};
// What a finger presses.
const std::vector<const char*> Controls = {main_scene::GetCoins,    main_scene::ThemesButton,
                                           main_scene::SoundButton, main_scene::PauseToggle,
                                           main_scene::Restart,     main_scene::Previous,
                                           main_scene::Next,        main_scene::TakeBack};

// Every mode as registered, with its own pieces beside its board: each a part and a control.
using Mode = const ModeRegistration*;
std::vector<Mode> AllModes() {
    std::vector<Mode> modes;
    for (const ModeRegistration& mode : ModeTable()) modes.push_back(&mode);
    return modes;
}
std::string NameAt(Mode mode, Point2 window) {
    return mode->id + "_" + std::to_string(static_cast<int>(window.x)) + "x" +
           std::to_string(static_cast<int>(window.y));
}

class MainSceneLayout : public MainSceneFixture {
protected:
    // Two modes, so the carousel's arrows show; the first is the one laid out.
    void UseMode(Mode mode) {
        layout = mode;
        UsePresets({{"First", 0, 0, mode->id}, {"Second", 0, 0}});
    }
    void SetUp() override {
        MainSceneFixture::SetUp();
        UseMode(&ModeTable().front());
    }

    void ExpectSound(Point2 window) {
        SCOPED_TRACE(NameAt(layout, window));
        std::vector<std::pair<std::string, Box>> boxes;
        std::vector<std::string> parts(Parts.begin(), Parts.end());
        parts.insert(parts.end(), layout->pieces.begin(), layout->pieces.end());
        for (const std::string& name : parts) {
            ViewObject* object = Find(name.c_str());
            ASSERT_NE(object, nullptr) << name;
            const Box box = BoxOf(*object);
            EXPECT_TRUE(box.left >= -0.5f && box.bottom >= -0.5f && box.right <= window.x + 0.5f &&
                        box.top <= window.y + 0.5f)
                << name << " leaves the window";
            for (const auto& [other, otherBox] : boxes)
                EXPECT_FALSE(box.Overlaps(otherBox)) << name << " overlaps " << other;
            boxes.emplace_back(name, box);
        }
        // From the top down: banner, bar, scores, board, the mode's pieces, carousel.
        auto at = [&](const std::string& name) { return BoxOf(*Find(name.c_str())); };
        EXPECT_GE(at("AdsBanner").bottom, at("Bar").top - 0.5f);
        EXPECT_GE(at("Bar").bottom, at("Score").top - 0.5f);
        EXPECT_GE(at("Score").bottom, at("FieldBackground").top - 0.5f);
        std::string lowest = "FieldBackground";
        if (!layout->pieceBelowBoard.empty()) {
            EXPECT_GE(at(lowest).bottom, at(layout->pieceBelowBoard).top - 0.5f);
            lowest = layout->pieceBelowBoard;
        }
        EXPECT_GE(at(lowest).bottom, at("Navigation").top - 0.5f);

        // 48 dp is about 1/22 of a phone's short side.
        const float finger = std::min(window.x, window.y) / 22.0f;
        std::vector<std::string> controls(Controls.begin(), Controls.end());
        controls.insert(controls.end(), layout->pieces.begin(), layout->pieces.end());
        for (const std::string& name : controls) {
            ViewObject* object = Find(name.c_str());
            ASSERT_NE(object, nullptr) << name;
            const Box box = BoxOf(*object);
            EXPECT_GE(box.right - box.left, finger) << name;
            EXPECT_GE(box.top - box.bottom, finger) << name;
        }
        // A cell of the board is a target too (a die is tapped by the hammer, a brick by the
        // tap merge).
        ViewObject* selector = Find(main_scene::Selector);
        ASSERT_NE(selector, nullptr);
        const Point2 cell = selector->GetComponent<GameSelector>()->currentGame->CellWorldSize();
        EXPECT_GE(cell.x, finger) << "a cell";
        EXPECT_GE(cell.y, finger) << "a cell";
    }

    Mode layout = nullptr;
};

class MainSceneLayoutAt : public MainSceneLayout,
                          public ::testing::WithParamInterface<std::tuple<Mode, Point2>> {};

TEST_P(MainSceneLayoutAt, PartsKeepTheirOrderInsideTheWindowWithoutOverlapping) {
    const auto& [mode, window] = GetParam();
    UseMode(mode);
    Start(window);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);  // the banner is up
    ExpectSound(window);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, MainSceneLayoutAt,
    ::testing::Combine(::testing::ValuesIn(AllModes()),
                       ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{360, 640},
                                         Point2{540, 1170}, Point2{540, 1200}, Point2{1440, 3200},
                                         Point2{768, 1024}, Point2{1024, 768}, Point2{1280, 720},
                                         Point2{1920, 1080}, Point2{320, 480})),
    [](const auto& info) { return NameAt(std::get<0>(info.param), std::get<1>(info.param)); });

// Every button and toggle that takes taps, in every view the player can open over the mode
// (the pause screen, the restart question, the theme panel, an advertisement card, a locked
// mode's offer, the game-over panel), whether shown now or not, is big enough for a finger.
class MainSceneTargetsAt : public MainSceneLayout,
                           public ::testing::WithParamInterface<std::tuple<Mode, Point2>> {
protected:
    // Checks every control built so far, shown or not; returns their names.
    std::set<std::string> ExpectFingerSized(Point2 window) {
        const float finger = std::min(window.x, window.y) / 22.0f;
        std::vector<Component*> controls;
        std::vector<Button*> buttons;
        std::vector<Toggle*> toggles;
        driver->GetEngine().Canvas().GetComponentsInChildren(buttons, true);
        driver->GetEngine().Canvas().GetComponentsInChildren(toggles, true);
        for (Button* button : buttons)
            if (button->Interactable()) controls.push_back(button);
        for (Toggle* toggle : toggles)
            if (toggle->interactable) controls.push_back(toggle);
        std::set<std::string> names;
        for (Component* control : controls) {
            const Box box = BoxOf(control->Object());
            EXPECT_GE(box.right - box.left, finger) << control->Object().Name();
            EXPECT_GE(box.top - box.bottom, finger) << control->Object().Name();
            names.insert(control->Object().Name());
        }
        return names;
    }
};

TEST_P(MainSceneTargetsAt, EveryButtonAndToggleThatTakesTapsIsBigEnoughForAFinger) {
    const auto& [mode, window] = GetParam();
    layout = mode;
    // The second mode is locked, its offer built as for any locked mode.
    UsePresets({{"First", 0, 0, mode->id}, {"Second", 0, 100}});
    Start(window);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
    SCOPED_TRACE(NameAt(mode, window));
    const std::set<std::string> built = ExpectFingerSized(window);
    for (const char* name :
         {main_scene::PauseToggle, main_scene::MotionSwitch, main_scene::KeepPlaying,
          main_scene::NewGame, main_scene::PlayAgain, main_scene::WatchAds, main_scene::Buy,
          main_scene::CloseThemes, main_scene::PlayTheme, main_scene::Previous, main_scene::Next,
          "Tile" /* a theme's tile on the panel */})
        EXPECT_EQ(built.count(name), 1u) << name;
    // An advertisement card is built when it shows.
    TapOn(main_scene::GetCoins);
    driver->RunFrames(3);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(ExpectFingerSized(window).count(AdsCardView::CloseName), 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, MainSceneTargetsAt,
                         ::testing::Combine(::testing::ValuesIn(AllModes()),
                                            ::testing::Values(Point2{540, 960}, Point2{1280, 720})),
                         [](const auto& info) {
                             return NameAt(std::get<0>(info.param), std::get<1>(info.param));
                         });

// A mode's first-run hint sets its rule where nothing is played: clear of the board, the
// mode's pieces, the bar, the scores and the carousel, inside the window, no smaller than the
// score caption.
class HintPlateAt : public MainSceneLayout,
                    public ::testing::WithParamInterface<std::tuple<Mode, Point2>> {};

TEST_P(HintPlateAt, CoversNothingPlayedAndReadsAsLargeAsTheScoreCaption) {
    const auto& [mode, window] = GetParam();
    UseMode(mode);
    Start(window);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
    ViewObject* plate = Find(HintPlate::ObjectName);
    ASSERT_NE(plate, nullptr);
    const Box box = BoxOf(*plate);
    EXPECT_TRUE(box.left >= -0.5f && box.bottom >= -0.5f && box.right <= window.x + 0.5f &&
                box.top <= window.y + 0.5f);
    std::vector<std::string> played = {"FieldBackground", "Bar", "Score", "Best", "Navigation"};
    played.insert(played.end(), mode->pieces.begin(), mode->pieces.end());
    for (const std::string& name : played) {
        ViewObject* object = Find(name.c_str());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_FALSE(box.Overlaps(BoxOf(*object))) << name;
    }
    const float caption = Find("Score")->FindChild("Caption")->GetComponent<Text>()->fontSize;
    std::vector<Text*> lines;
    plate->GetComponentsInChildren(lines);
    EXPECT_GE(lines.size(), 2u);
    for (const Text* line : lines) EXPECT_GE(line->fontSize, caption) << line->text;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HintPlateAt,
    ::testing::Combine(::testing::ValuesIn(AllModes()),
                       ::testing::Values(Point2{540, 960}, Point2{540, 1170}, Point2{360, 640},
                                         Point2{1280, 720}, Point2{768, 1024}, Point2{1024, 768},
                                         Point2{320, 480})),
    [](const auto& info) { return NameAt(std::get<0>(info.param), std::get<1>(info.param)); });

TEST_F(MainSceneLayout, AWindowResizedWhileRunningLaysOutAnew) {
    for (Mode mode : AllModes()) {
        UseMode(mode);
        Start({540, 960});
        driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
        for (Point2 size : {Point2{1280, 720}, Point2{540, 1170}, Point2{1920, 1080}}) {
            driver->GetEngine().SetScreenSize(size);
            driver->RunFrames(2);
            ExpectSound(size);
        }
    }
}

}  // namespace
}  // namespace quorvel
