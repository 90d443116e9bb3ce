// The main scene at every window shape, read from the live scene's rectangles: the named parts
// keep their order (one column, or the board beside a column of the rest), never overlap and
// stay inside the window; in every view the player can open, every text is set large enough
// to read and every control is large enough for a finger and has a label; notices keep clear
// of the scores.

#include <SDL_ttf.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "MainSceneFixture.h"
#include "app/GameSelector.h"
#include "app/MainLayout.h"
#include "app/TakeBackControls.h"
#include "backends/desktop/FontLocator.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/TextFit.h"
#include "shell/HintPlate.h"
#include "shell/ThemePanel.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;

struct Box {
    float left, bottom, right, top;
    // Boxes that only touch (to a rounding error) do not overlap.
    bool Overlaps(const Box& o) const {
        constexpr float e = 0.01f;
        return left < o.right - e && o.left < right - e && bottom < o.top - e && o.bottom < top - e;
    }
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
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

// What the smallest phone the game is made for (360 × 640 CSS pixels, either way up) must
// show at least: 44 pixels a control, 12 a text. A window smaller than that phone scales the
// minimum down with it.
float AtLeast(Point2 window, float pixels) {
    const float shorter = std::min(window.x, window.y), longer = std::max(window.x, window.y);
    return pixels * std::min({1.0f, shorter / 360.0f, longer / 640.0f});
}
float ControlMinimum(Point2 window) {
    return AtLeast(window, 44.0f);
}
float TextMinimum(Point2 window) {
    return AtLeast(window, 12.0f);
}

// The parts of every mode that must never overlap one another; the bar's controls are checked
// as the bar.
const std::vector<const char*> Parts = {"AdsBanner", "Bar",        "Score",
                                        "Best",      "Navigation", "FieldBackground"};
// What a finger presses.
const std::vector<const char*> Controls = {main_scene::GetCoins,       main_scene::ThemesButton,
                                           main_scene::SettingsButton, main_scene::PauseToggle,
                                           main_scene::Restart,        main_scene::Previous,
                                           main_scene::Next,           main_scene::TakeBack};

// Every mode as registered, with its own pieces beside its board: each a part and a control.
using testing::AllModes;
using testing::Mode;
std::string NameAt(Mode mode, Point2 window) {
    return mode->id + "_" + std::to_string(static_cast<int>(window.x)) + "x" +
           std::to_string(static_cast<int>(window.y));
}
std::string WindowName(Point2 window) {
    return std::to_string(static_cast<int>(window.x)) + "x" +
           std::to_string(static_cast<int>(window.y));
}

// Phones either way up (the smallest, 360 × 640, among them) and desktop windows.
const std::vector<Point2> Windows = {
    {540, 960},  {1080, 1920}, {360, 640},   {540, 1170}, {540, 1200}, {1440, 3200}, {768, 1024},
    {1024, 768}, {1280, 720},  {1920, 1080}, {320, 480},  {915, 412},  {412, 915},
};
// Those where the minimum binds: the smallest phone either way up, a wide desktop window.
const std::vector<Point2> SmallestWindows = {{360, 640}, {915, 412}, {1280, 720}};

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

    Box At(const std::string& name) { return BoxOf(*Find(name.c_str())); }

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
        // The column from the top down: banner, bar, scores, and the carousel at its foot.
        EXPECT_GE(At("AdsBanner").bottom, At("Bar").top - 0.5f);
        EXPECT_GE(At("Bar").bottom, At("Score").top - 0.5f);
        EXPECT_GE(At("Score").bottom, At("Navigation").top - 0.5f);
        // The mode's board and pieces stand in the column between the scores and the carousel,
        // or beside the column, left of every part of it.
        std::vector<std::string> mode = {"FieldBackground"};
        mode.insert(mode.end(), layout->pieces.begin(), layout->pieces.end());
        if (MainLayout::For(window) == MainLayout::Arrangement::Portrait) {
            EXPECT_GE(At("Score").bottom, At("FieldBackground").top - 0.5f);
            std::string lowest = "FieldBackground";
            if (!layout->pieceBelowBoard.empty()) {
                EXPECT_GE(At(lowest).bottom, At(layout->pieceBelowBoard).top - 0.5f);
                lowest = layout->pieceBelowBoard;
            }
            EXPECT_GE(At(lowest).bottom, At("Navigation").top - 0.5f);
        } else {
            for (const std::string& piece : mode)
                for (const char* part : {"AdsBanner", "Bar", "Score", "Navigation"})
                    EXPECT_LE(At(piece).right, At(part).left + 0.5f) << piece << " and " << part;
        }

        const float minimum = ControlMinimum(window);
        std::vector<std::string> controls(Controls.begin(), Controls.end());
        controls.insert(controls.end(), layout->pieces.begin(), layout->pieces.end());
        for (const std::string& name : controls) {
            const Box box = At(name);
            EXPECT_GE(box.Width(), minimum - 0.01f) << name;
            EXPECT_GE(box.Height(), minimum - 0.01f) << name;
        }
        // A cell of the board is a target too (a die is tapped by the hammer, a brick by the
        // tap merge): 48 dp is about 1/22 of a phone's short side.
        const float finger = std::min(window.x, window.y) / 22.0f;
        ViewObject* selector = Find(main_scene::Selector);
        ASSERT_NE(selector, nullptr);
        const Point2 cell = selector->GetComponent<GameSelector>()->currentGame->CellWorldSize();
        EXPECT_GE(cell.x, finger) << "a cell";
        EXPECT_GE(cell.y, finger) << "a cell";
        // Nor are cells (nor a block figure's, drawn at its share of them) drawn smaller than on
        // the smallest phone held upright, in a window of any shape at least that phone's size.
        const Point2 phone{360, 640};
        const Point2 reference = MainLayout::ReferenceSize(MainLayout::For(phone));
        const float phoneScale = std::min(phone.x / reference.x, phone.y / reference.y);
        const float scale = driver->GetEngine().CanvasScale();
        EXPECT_GE(cell.x, cell.x / scale * phoneScale * AtLeast(window, 1.0f) - 0.01f);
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

INSTANTIATE_TEST_SUITE_P(Windows, MainSceneLayoutAt,
                         ::testing::Combine(::testing::ValuesIn(AllModes()),
                                            ::testing::ValuesIn(Windows)),
                         [](const auto& info) {
                             return NameAt(std::get<0>(info.param), std::get<1>(info.param));
                         });

// Whether a control on this object carries the label it is found by.
bool Labelled(const ViewObject& object) {
    for (const auto& component : object.Components())
        if (const auto* control = dynamic_cast<const Control*>(component.get());
            control && !control->label.empty())
            return true;
    return false;
}

// Every button and toggle that takes taps, in every view the player can open over the mode
// (the pause screen, the restart question, the theme panel, an advertisement card, a locked
// mode's offer, the game-over panel), whether shown now or not, is big enough for a finger and
// has a label.
class MainSceneTargetsAt : public MainSceneLayout,
                           public ::testing::WithParamInterface<std::tuple<Mode, Point2>> {
protected:
    // Checks every control built so far, shown or not; returns their names.
    std::set<std::string> ExpectFingerSized(Point2 window) {
        const float minimum = ControlMinimum(window);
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
            EXPECT_GE(box.Width(), minimum - 0.01f) << control->Object().Name();
            EXPECT_GE(box.Height(), minimum - 0.01f) << control->Object().Name();
            EXPECT_TRUE(Labelled(control->Object())) << control->Object().Name();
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
          "Dot", "Tile" /* a theme's tile on the panel */})
        EXPECT_EQ(built.count(name), 1u) << name;
    // An advertisement card is built when it shows.
    TapOn(main_scene::GetCoins);
    driver->RunFrames(3);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(ExpectFingerSized(window).count(AdsCardView::CloseName), 1u);
}

INSTANTIATE_TEST_SUITE_P(Windows, MainSceneTargetsAt,
                         ::testing::Combine(::testing::ValuesIn(AllModes()),
                                            ::testing::ValuesIn(SmallestWindows)),
                         [](const auto& info) {
                             return NameAt(std::get<0>(info.param), std::get<1>(info.param));
                         });

// The real font, to measure lines as the renderer sets them.
class Font {
public:
    Font() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        const std::string path = FindBoldSansFont();
        if (!path.empty()) font_.reset(TTF_OpenFont(path.c_str(), 32));
    }
    TTF_Font* Get() const { return font_.get(); }

    // The pixel size the renderer sets the command's line in.
    float SetIn(const DrawCommand& command) const {
        const int size = TextPixelSize(command, command.corners);
        int width = 0;
        if (size == 0 || TTF_SetFontSize(font_.get(), size) != 0 ||
            TTF_SizeUTF8(font_.get(), command.text.c_str(), &width, nullptr) != 0)
            return 0.0f;
        const float across = (command.corners[3] - command.corners[0]).Length();
        return static_cast<float>(FittedPixelSize(size, width, across));
    }

private:
    FontPtr font_;
};

// Each view the player can open, in turn: every text drawn is set at least as large as the
// minimum, and every control a tap reaches is big enough, and labelled.
class MainSceneViewsAt : public MainSceneLayout,
                         public ::testing::WithParamInterface<std::tuple<Mode, Point2>> {
protected:
    // Every text drawn now, but the board's in views that show it shrunk or dimmed behind them,
    // which nobody reads there.
    DrawList Drawn(bool board) {
        ViewObject& game = Scene::Layer(SceneLayer::Game);
        const float alpha = game.groupAlpha;
        if (!board) game.groupAlpha = 0.0f;
        DrawList list;
        driver->GetEngine().BuildDrawList(list);
        game.groupAlpha = alpha;
        return list;
    }

    void ExpectReadableAndReachable(const char* view, bool board = false) {
        SCOPED_TRACE(view);
        const DrawList list = Drawn(board);
        const float smallest = TextMinimum(window);
        for (const DrawCommand& command : list.commands) {
            if (command.kind != DrawCommand::Kind::Text || command.color.a < 0.05f) continue;
            EXPECT_GE(font.SetIn(command), smallest) << "\"" << command.text << "\"";
        }
        const float minimum = ControlMinimum(window);
        for (const ControlView& control : ReachableControls(driver->GetEngine().Canvas())) {
            EXPECT_FALSE(control.label.empty()) << control.object->Name();
            EXPECT_GE(control.max.x - control.min.x, minimum - 0.01f) << control.label;
            EXPECT_GE(control.max.y - control.min.y, minimum - 0.01f) << control.label;
        }
    }

    Font font;
    Point2 window;
};

TEST_P(MainSceneViewsAt, EveryTextIsReadableAndEveryControlBigEnoughInEveryView) {
    const auto& [mode, size] = GetParam();
    window = size;
    ASSERT_NE(font.Get(), nullptr) << "no font to measure with";
    SCOPED_TRACE(NameAt(mode, window));
    // The second mode is locked: its offer is one of the views.
    UsePresets({{"First", 0, 0, mode->id}, {"Second", 0, 100}});
    Start(window);
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
    ExpectReadableAndReachable("a first start", true);

    TapControl("Pause");
    driver->RunSeconds(0.5);
    ExpectReadableAndReachable("the pause screen");
    TapControl("Pause");
    driver->RunSeconds(0.5);

    // With points to lose, a restart asks first.
    UserProgress::Current().GetGameState<GameState>("First")->SetScore(10);
    TapControl("Restart");
    driver->RunFrames(2);
    ExpectReadableAndReachable("the restart question");
    TapControl("Keep playing");
    driver->RunFrames(2);

    TapControl("Themes");
    driver->RunSeconds(0.3);
    ExpectReadableAndReachable("the theme panel");
    TapControl("Close themes");
    driver->RunSeconds(0.3);

    TapControl("Get coins");
    driver->RunFrames(3);
    ASSERT_TRUE(CardShown());
    ExpectReadableAndReachable("an advertisement card");
    WatchCardToTheEnd();
    driver->RunSeconds(1.5);  // its reward has flown to the balance

    Find(main_scene::Selector)->GetComponent<GameSelector>()->OnGameOver();
    driver->RunSeconds(0.5);
    ExpectReadableAndReachable("the game-over panel");
    if (CardShown()) WatchCardToTheEnd();  // its interstitial

    TapControl("Next mode");
    driver->RunFrames(2);
    ExpectReadableAndReachable("a locked mode");
}

INSTANTIATE_TEST_SUITE_P(Windows, MainSceneViewsAt,
                         ::testing::Combine(::testing::ValuesIn(AllModes()),
                                            ::testing::ValuesIn(SmallestWindows)),
                         [](const auto& info) {
                             return NameAt(std::get<0>(info.param), std::get<1>(info.param));
                         });

// The theme panel previews its theme on the board: its sheet leaves the whole board in sight.
TEST_F(MainSceneLayout, TheThemePanelLeavesTheBoardInSight) {
    for (Mode mode : AllModes()) {
        for (Point2 window : Windows) {
            SCOPED_TRACE(NameAt(mode, window));
            UseMode(mode);
            Start(window);
            TapOn(main_scene::ThemesButton);
            driver->RunSeconds(0.3);
            const Box board = At("FieldBackground");
            EXPECT_FALSE(board.Overlaps(At(main_scene::ThemeSheet)));
            EXPECT_GE(board.bottom, -0.5f);
            if (MainLayout::For(window) == MainLayout::Arrangement::Portrait) {
                EXPECT_LE(board.top, At("Score").bottom + 0.5f) << "under the scores";
            }
            // Closing puts the board back where it stood.
            TapOn(main_scene::CloseThemes);
            driver->RunSeconds(0.3);
            ExpectSound(window);
        }
    }
}

// A store whose disk is full from the start.
class FullStore : public MemoryPrefStore {
public:
    FullStore() { ReportSaveProblem("a folder is in the way of the save file"); }
};

TEST_F(MainSceneLayout, TheSaveProblemNoticeKeepsClearOfTheScoresAndTheBar) {
    Font font;
    for (Point2 window : Windows) {
        SCOPED_TRACE(WindowName(window));
        PrefStore::Install(std::make_unique<FullStore>());
        testing::ResetUserProgress();
        Start(window);
        driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);  // the banner is up
        ViewObject* notice = Find(main_scene::SaveProblemNotice);
        ASSERT_NE(notice, nullptr);
        const Box box = BoxOf(*notice);
        for (const char* part : {"Bar", "Score", "Best", "Navigation", "AdsBanner"}) {
            ViewObject* object = Find(part);
            ASSERT_NE(object, nullptr) << part;
            EXPECT_FALSE(box.Overlaps(BoxOf(*object))) << part;
        }
        EXPECT_TRUE(box.left >= -0.5f && box.right <= window.x + 0.5f && box.bottom >= -0.5f &&
                    box.top <= window.y + 0.5f);
        // Both its lines are set as large as every text must be.
        std::vector<Text*> texts;
        notice->GetComponentsInChildren(texts);
        ASSERT_EQ(texts.size(), 2u);
        for (Text* text : texts) {
            std::vector<DrawCommand> drawn;
            text->AppendDraw(text->Object().GetWorldCorners(), text->Object().RectSize(), 1.0f,
                             drawn);
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_GE(font.SetIn(drawn.front()), TextMinimum(window)) << text->text;
        }
    }
}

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

INSTANTIATE_TEST_SUITE_P(Windows, HintPlateAt,
                         ::testing::Combine(::testing::ValuesIn(AllModes()),
                                            ::testing::ValuesIn(Windows)),
                         [](const auto& info) {
                             return NameAt(std::get<0>(info.param), std::get<1>(info.param));
                         });

TEST_F(MainSceneLayout, AWindowResizedWhileRunningLaysOutAnew) {
    for (Mode mode : AllModes()) {
        UseMode(mode);
        Start({540, 960});
        driver->RunSeconds(adsSettings.readyDelaySeconds + 0.2);
        for (Point2 size : {Point2{1280, 720}, Point2{540, 1170}, Point2{915, 412},
                            Point2{1920, 1080}, Point2{360, 640}}) {
            driver->GetEngine().SetScreenSize(size);
            driver->RunFrames(2);
            ExpectSound(size);
        }
    }
}

}  // namespace
}  // namespace quorvel
