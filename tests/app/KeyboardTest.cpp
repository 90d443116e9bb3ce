// Keyboard play of the main scene: the focus cursor, Escape over every kind of presentation,
// the carousel keys, and the controls a tap could reach while the board cannot be played.

#include <algorithm>

#include "KeyboardPlay.h"
#include "MainSceneFixture.h"
#include "board/BaseGameController.h"
#include "engine/ReducedMotion.h"
#include "engine/Time.h"
#include "modes/dice/GameController_Merged.h"
#include "modes/dice/GameStateMerged.h"
#include "modes/dice/play/DicePlayer.h"

namespace quorvel {
namespace {

using testing::MainSceneFixture;

class Keyboard : public MainSceneFixture {
protected:
    void Start(Point2 screen = {1080, 1920}) {
        MainSceneFixture::Start(screen);
        keys = std::make_unique<testing::KeyboardPlay>(*driver);
    }
    ViewObject& Cursor() {
        return *Scene::Layer(SceneLayer::Game).Parent()->FindChild(main_scene::Cursor);
    }
    ViewObject* Focused() { return keys->Router().FocusedControl(); }
    std::string FocusedName() { return Focused() ? Focused()->Name() : "<none>"; }
    bool Paused() { return Find("Paused") != nullptr; }

    std::unique_ptr<testing::KeyboardPlay> keys;
};

// Each bar of the outline, in world space.
std::vector<std::array<Point2, 4>> Bars(const ViewObject& cursor) {
    std::vector<Image*> images;
    cursor.GetComponentsInChildren(images);
    std::vector<std::array<Point2, 4>> bars;
    for (Image* image : images) {
        EXPECT_FALSE(image->raycastTarget);
        bars.push_back(image->Object().GetWorldCorners());
    }
    return bars;
}

TEST_F(Keyboard, TheCursorShowsAtTheFirstKeyOutlinesTheCellAroundItsNumberAndHidesAtAPress) {
    Start({540, 960});
    EXPECT_FALSE(Cursor().ActiveSelf());
    keys->Press(Key::Right);
    ASSERT_TRUE(Cursor().ActiveSelf());
    EXPECT_EQ(keys->Keys().cursor, (GridCoord{2, 2}));
    keys->Press(Key::Right, Key::W);
    EXPECT_EQ(keys->Keys().cursor, (GridCoord{3, 3}));
    // Around the cell: the bars lie along its edge and leave its middle, where the number is,
    // free; they take no taps.
    const Point2 centre = keys->Keys().Board()->CellWorldCenter({3, 3});
    const Point2 cell = keys->Keys().Board()->CellWorldSize();
    const auto bars = Bars(Cursor());
    ASSERT_EQ(bars.size(), 8u);
    for (const auto& bar : bars) {
        const float left = std::min(bar[0].x, bar[2].x), right = std::max(bar[0].x, bar[2].x);
        const float bottom = std::min(bar[0].y, bar[2].y), top = std::max(bar[0].y, bar[2].y);
        EXPECT_FALSE(left < centre.x + cell.x * 0.35f && right > centre.x - cell.x * 0.35f &&
                     bottom < centre.y + cell.y * 0.35f && top > centre.y - cell.y * 0.35f);
        EXPECT_GE(right, centre.x - cell.x * 0.5f - 1.0f);
        EXPECT_LE(left, centre.x + cell.x * 0.5f + 1.0f);
    }
    // The edge of the cell lies under the outline.
    const auto c = Cursor().GetWorldCorners();
    EXPECT_NEAR(c[0].x, centre.x - cell.x * 0.5f, 0.5f);
    EXPECT_NEAR(c[2].y, centre.y + cell.y * 0.5f, 0.5f);

    driver->Tap({5, 5});
    EXPECT_FALSE(Cursor().ActiveSelf());
    EXPECT_FALSE(keys->Router().IsActive());
    // Back at the keys, the cursor is where it was.
    keys->Press(Key::Left);
    EXPECT_EQ(keys->Keys().cursor, (GridCoord{3, 3}));
}

TEST_F(Keyboard, EscapePausesAndResumesAndTheSwitchOnThePauseScreenTakesFocusAndKeys) {
    Start();
    // Get coins takes focus once it can be pressed: with an advertisement ready.
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    keys->Press(Key::Escape);
    ASSERT_TRUE(Paused());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(keys->Router().BoardHasFocus());
    // The pause screen's own control comes forward; Enter switches it, and it is stored.
    EXPECT_EQ(FocusedName(), main_scene::MotionSwitch);
    EXPECT_TRUE(Cursor().ActiveSelf());
    keys->Press(Key::Enter);
    EXPECT_TRUE(ReducedMotion::IsOn());
    EXPECT_TRUE(Find(main_scene::MotionSwitch)->FindChild("Mark")->ActiveSelf());
    // Up goes through what a tap could reach now: the bar, not the hidden carousel nor the veil.
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        keys->Press(Key::Up);
        seen.push_back(FocusedName());
    }
    for (const char* name :
         {main_scene::Restart, main_scene::PauseToggle, main_scene::SettingsButton,
          main_scene::ThemesButton, main_scene::GetCoins})
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
    for (const char* name : {"Paused", main_scene::Previous, main_scene::Next})
        EXPECT_EQ(std::find(seen.begin(), seen.end(), name), seen.end()) << name;

    keys->Press(Key::Escape);
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(keys->Router().BoardHasFocus());
    // The choice is kept, and a new start of the scene shows it.
    driver->GetEngine().ReloadScene();
    driver->RunFrames(2);
    keys->Press(Key::Escape);
    EXPECT_TRUE(Find(main_scene::MotionSwitch)->FindChild("Mark")->ActiveSelf());
}

TEST_F(Keyboard, EscapeClosesTheRestartQuestionAndTheThemePanelBeforeItPauses) {
    Start();
    auto state = UserProgress::Current().GetGameState<GameStateMerged>("Merged");
    state->SetScore(12);
    UserProgress::Current().SaveGameState("Merged");
    TapOn(main_scene::Restart);
    driver->RunFrames(2);
    ASSERT_NE(Find(main_scene::ConfirmRestart), nullptr);
    keys->Press(Key::Escape);
    driver->RunFrames(2);
    EXPECT_EQ(Find(main_scene::ConfirmRestart), nullptr);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(UserProgress::Current().GetGameState<GameStateMerged>("Merged")->Score(), 12);

    TapOn(main_scene::ThemesButton);
    driver->RunSeconds(0.5);
    ASSERT_NE(Find(main_scene::ThemePanel), nullptr);
    keys->Press(Key::Escape);
    driver->RunSeconds(0.5);
    EXPECT_EQ(Find(main_scene::ThemePanel), nullptr);
    EXPECT_FALSE(Paused());
    keys->Press(Key::Escape);
    EXPECT_TRUE(Paused());
}

// A page out of sight pauses a game that plays, and only pauses: a paused game stays paused,
// and an open panel, which holds the time itself, stays open without a pause behind it.
TEST_F(Keyboard, OutOfSightAGameThatPlaysPausesAndAnythingElseStaysAsItIs) {
    Start();
    keys->Router().PauseIfPlaying();
    ASSERT_TRUE(Paused());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    keys->Router().PauseIfPlaying();
    EXPECT_TRUE(Paused());

    keys->Press(Key::Escape);
    ASSERT_FALSE(Paused());
    TapOn(main_scene::ThemesButton);
    driver->RunSeconds(0.5);
    ASSERT_NE(Find(main_scene::ThemePanel), nullptr);
    keys->Router().PauseIfPlaying();
    driver->RunSeconds(0.5);
    EXPECT_NE(Find(main_scene::ThemePanel), nullptr);
    EXPECT_FALSE(Paused());
}

TEST_F(Keyboard, PageKeysFlipTheCarouselAndLeftAndRightOnlyWhileTheBoardCannotBePlayed) {
    UsePresets({{"Merged", 0, 0}, {"Locked", 0, 100}});
    Start();
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    keys->Press(Key::Left, Key::Left);
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Merged");
    EXPECT_EQ(keys->Keys().cursor, (GridCoord{1, 2}));
    keys->Press(Key::PageDown);
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Locked");
    // Locked: the board takes no keys, the offer's controls do (unlocking for coins is out of
    // reach with none), and Right flips on.
    EXPECT_FALSE(keys->Router().BoardHasFocus());
    EXPECT_EQ(FocusedName(), main_scene::WatchAds);
    keys->Press(Key::Enter);
    EXPECT_TRUE(CardShown());
    WatchCardToTheEnd();
    keys->Press(Key::Right);
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Merged");
    keys->Press(Key::PageUp);
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Locked");
    keys->Press(Key::PageUp);
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Merged");
    // Two keys in one frame: the flip goes first, and the arrow after it finds the locked mode
    // (and flips on) rather than the board that is gone.
    Input& input = driver->GetEngine().GetInput();
    input.QueueKeyDown(Key::PageDown);
    input.QueueKeyDown(Key::Right);
    driver->Tick();
    EXPECT_EQ(UserProgress::Current().CurrentGameId(), "Merged");
    EXPECT_TRUE(keys->Router().BoardHasFocus());
}

// The pause screen hides the carousel; the keys that flip it end the pause and flip it.
TEST_F(Keyboard, FromThePauseScreenLeftRightAndPageDownFlipTheCarouselAndEndThePause) {
    UsePresets({{"Merged", 0, 0}, {"Second", 0, 0}, {"Third", 0, 0}});
    Start();
    for (auto [key, mode] : {std::pair{Key::Right, "Second"}, std::pair{Key::Left, "Merged"},
                             std::pair{Key::PageDown, "Second"}}) {
        keys->Press(Key::Escape);
        ASSERT_TRUE(Paused());
        keys->Press(key);
        EXPECT_EQ(UserProgress::Current().CurrentGameId(), mode);
        EXPECT_FALSE(Paused());
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_TRUE(Find(main_scene::Navigation)->ActiveSelf());
    }
}

// A whole game's end at the keys: the last drop, the interstitial that Escape closes once it may
// be closed, and the game-over panel's own control to play again.
TEST_F(Keyboard, AGameEndsAndStartsAnewWithoutThePointer) {
    GameStateMerged saved;
    std::vector<int> field(25);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) field[static_cast<size_t>(x * 5 + y)] = (x + 2 * y) % 6 + 1;
    field[24] = 0;
    saved.SetField(field);
    saved.SetNextBricks({1});
    store.Store().SetString("Merged", saved.ToJson());
    Start();
    driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1);
    keys->CursorTo({4, 4});
    keys->Press(Key::Enter, Key::Enter);
    driver->RunSeconds(0.2);
    DicePlayer player(*driver);
    player.WaitUntilReady();
    ASSERT_TRUE(WaitForGameOverPanel());
    driver->RunFrames(2);
    ASSERT_TRUE(CardShown());
    keys->Press(Key::Escape);
    EXPECT_TRUE(CardShown());  // not before it may be closed
    EXPECT_FALSE(Paused());
    driver->RunSeconds(adsSettings.interstitialCountdownSeconds + 0.2);
    keys->Press(Key::Escape);
    driver->RunFrames(2);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(FocusedName(), main_scene::PlayAgain);
    keys->Press(Key::Space);
    driver->RunFrames(3);
    EXPECT_EQ(Find(main_scene::GameOver), nullptr);
    const std::vector<int> board = player.Game().FieldNumbers();
    EXPECT_EQ(std::count(board.begin(), board.end(), 0), 25);
}

}  // namespace
}  // namespace quorvel
