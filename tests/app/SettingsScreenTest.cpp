// The settings screen through the real main scene: its switches stored and in force after a
// restart, the reset that asks first and keeps the settings, export and import of the saves
// through the data folder, the keys, the held time and the sizes at every window shape.

#include <filesystem>
#include <fstream>

#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "app/KeyboardRouter.h"
#include "app/SaveTransfer.h"
#include "app/SettingsScreen.h"
#include "engine/NotificationService.h"
#include "engine/ReducedMotion.h"
#include "engine/Time.h"
#include "engine/Vibration.h"
#include "progress/UserProgress.h"
#include "shell/SfxButton.h"

namespace quorvel {
namespace {

using testing::ExpectCardFitsWithReadableTexts;
using testing::MainSceneFixture;

class Settings : public MainSceneFixture {
protected:
    // The transfer's files are set outside the fixture and one callback captures this fixture, so
    // they are cleared before it goes away. Removing the folder is harmless for tests that never
    // made it, since remove_all does not fail on a missing path.
    void TearDown() override {
        save_transfer::SetFiles({});
        std::filesystem::remove_all(folder);
        MainSceneFixture::TearDown();
    }
    // A failed ASSERT in here leaves this helper, not the test that called it.
    void Open() {
        TapOn(main_scene::SettingsButton);
        driver->RunFrames(2);
        ASSERT_NE(Find(main_scene::Settings), nullptr);
    }
    void Press(Key key) {
        driver->GetEngine().GetInput().QueueKeyDown(key);
        driver->GetEngine().GetInput().QueueKeyUp(key);
        driver->RunFrames(2);
    }
    // What the next start finds.
    void Restart() {
        // The old scene is destroyed before the progress is reset, so nothing of it is still
        // running when the new one starts from what the store holds.
        driver.reset();
        ::quorvel::testing::ResetUserProgress();
        Start();
    }
    // The control has to exist, so the screen must be open before this is called; Shown, in
    // contrast, accepts a missing object.
    bool SwitchOn(const char* name) { return Find(name)->GetComponent<Toggle>()->IsOn(); }
    // A missing object and an inactive one both count as not shown, so callers need not know
    // whether a closed page is destroyed or hidden.
    bool Shown(const char* name) {
        ViewObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }

    // Filled by the keep callback of the import test, one text for each copy asked for.
    std::vector<std::string> keptCopies;
    // The running test's name is part of the path, so tests with different names do not share
    // files. The folder is not created here; a test that needs it does so itself.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quorvel-settings-" +
         FolderName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(Settings, EverySwitchIsStoredAndInForceAfterARestart) {
    struct Case {
        const char* name;
        bool (*stored)();
    };
    for (const Case& c : {Case{main_scene::SoundSwitch, &SfxButton::IsOn},
                          Case{main_scene::SettingsMotion, &ReducedMotion::IsOn},
                          Case{main_scene::VibrationSwitch, &Vibration::IsOn}}) {
        // The store is not cleared between rounds, so a switch flipped in one round stays flipped
        // in the next. The check of the pause screen after the loop starts from that state.
        SCOPED_TRACE(c.name);
        Start();
        Open();
        // Read instead of assumed, because the switches need not share a default; what counts is
        // that one tap turns the value over and that it stays so.
        const bool before = c.stored();
        EXPECT_EQ(SwitchOn(c.name), before);
        TapOn(c.name);
        driver->RunFrames(2);
        EXPECT_EQ(c.stored(), !before);
        Restart();
        EXPECT_EQ(c.stored(), !before);
        Open();
        EXPECT_EQ(SwitchOn(c.name), !before);
    }
    // The pause screen's switch and this one show the same choice.
    TapOn(main_scene::CloseSettings);
    driver->RunFrames(2);
    // The last round left the settings open, which is why they are closed before the pause screen
    // is used.
    TapOn(main_scene::PauseToggle);
    driver->RunFrames(2);
    TapOn(main_scene::MotionSwitch);
    driver->RunFrames(2);
    TapOn(main_scene::PauseSettings);
    driver->RunFrames(2);
    // Compared with the stored choice and not with a fixed value, since the motion switch has by
    // now been tapped once on each screen.
    EXPECT_EQ(SwitchOn(main_scene::SettingsMotion), ReducedMotion::IsOn());
}

TEST_F(Settings, HoldsTheGamesTimeWhileOpen) {
    Start();
    Open();
    const double at = Time::ScaledTime();
    driver->RunSeconds(1.0);
    // Exact equality is intended: held time must not advance by even one small step during that
    // second.
    EXPECT_EQ(Time::ScaledTime(), at);
    TapOn(main_scene::CloseSettings);
    driver->RunSeconds(1.0);
    EXPECT_GT(Time::ScaledTime(), at);
    EXPECT_FALSE(Shown(main_scene::Settings));
}

TEST_F(Settings, ResetAsksThenClearsTheProgressAndKeepsTheSettings) {
    PrefStore& store = PrefStore::Current();
    // Written before Start so that the scene loads it as the saved game of its mode.
    store.SetString("Merged", "{\"score\":40,\"topScore\":90}");
    Start();
    // Seeing 90 first proves that the saved game was loaded; otherwise the "0" after the reset
    // would prove nothing.
    ASSERT_EQ(TextOf(main_scene::BestLabel), "90");
    UserProgress::Current().SetCoins(300);
    // Each switch gets the opposite of the default passed when it is read back below. The sound is
    // stored as 0 and read with default 1, so an entry deleted by the reset would come back as 1
    // and fail.
    store.SetInt(SfxButton::StoreKey, 0);
    store.SetInt(ReducedMotion::StoreKey, 1);
    store.SetInt(Vibration::StoreKey, 0);
    store.SetString(NotificationService::StoreKey, "{\"due\":1}");
    Open();
    TapOn(main_scene::ResetProgress);
    driver->RunFrames(2);
    ASSERT_TRUE(Shown(main_scene::ResetPage));
    // Back asks nothing more and takes nothing.
    Press(Key::Escape);
    // Escape closes the topmost page alone: the question goes, the settings under it stay, and the
    // 300 coins are untouched.
    EXPECT_FALSE(Shown(main_scene::ResetPage));
    EXPECT_TRUE(Shown(main_scene::Settings));
    EXPECT_EQ(UserProgress::Current().Coins(), 300);

    TapOn(main_scene::ResetProgress);
    driver->RunFrames(2);
    TapOn(main_scene::ConfirmReset);
    driver->RunFrames(3);
    // The progress object and the labels are both checked, because a reset that cleared the store
    // but left the old scene standing would still show the old numbers.
    EXPECT_EQ(UserProgress::Current().Coins(), 0);
    EXPECT_EQ(TextOf(main_scene::BestLabel), "0");
    EXPECT_EQ(TextOf(main_scene::CoinsLabel), "0");
    EXPECT_FALSE(Shown(main_scene::Settings));
    EXPECT_EQ(store.GetInt(SfxButton::StoreKey, 1), 0);
    EXPECT_EQ(store.GetInt(ReducedMotion::StoreKey, 0), 1);
    EXPECT_EQ(store.GetInt(Vibration::StoreKey, 1), 0);
    EXPECT_EQ(store.GetString(NotificationService::StoreKey), "{\"due\":1}");
}

TEST_F(Settings, ExportThenImportBringsTheSavesBackThroughTheDataFolder) {
    std::filesystem::create_directories(folder);
    // The transfer gets its folder, a reader and a keeper of copies. The reader hands over an
    // empty text when the file cannot be opened, and the keeper answers with a name and an empty
    // error, which lets the import go on.
    save_transfer::SetFiles({folder.string(),
                             [](const std::filesystem::path& path, std::string& text) {
                                 std::ifstream file(path);
                                 text.assign(std::istreambuf_iterator<char>(file), {});
                                 return std::string();
                             },
                             [this](const std::string& saves) {
                                 keptCopies.push_back(saves);
                                 return KeptCopy{"kept", ""};
                             }});
    Start();
    UserProgress::Current().SetCoins(120);
    Open();
    EXPECT_EQ(Find("SavesFile")->FindChild("Folder")->GetComponent<Text>()->text, folder.string());
    TapOn(main_scene::ExportSaves);
    driver->RunFrames(2);
    EXPECT_EQ(TextOf("Status"), "Saves exported");
    // The import below and the overwriting of this file both build on it, so the test stops here
    // if it is missing.
    ASSERT_TRUE(std::filesystem::is_regular_file(save_transfer::FilePath()));

    // Changing 120 to 5 after the export tells the two states apart: the import must bring back
    // 120, and the kept copy must hold the 5.
    UserProgress::Current().SetCoins(5);
    TapOn(main_scene::ImportSaves);
    driver->RunFrames(3);
    EXPECT_EQ(UserProgress::Current().Coins(), 120);
    EXPECT_EQ(TextOf(main_scene::CoinsLabel), "120");
    ASSERT_EQ(keptCopies.size(), 1u) << "the saves it replaced are kept";
    // The progress record is a JSON string inside the JSON of the saves, so its quotes appear
    // escaped in the copy and the search text has to include the backslashes.
    EXPECT_NE(keptCopies[0].find("\\\"coins\\\":5"), std::string::npos) << keptCopies[0];

    // A file that is not saves changes nothing.
    std::ofstream(save_transfer::FilePath()) << "[1, 2]";
    // 7 is neither the 120 exported nor the 5 replaced, so coins from either earlier state would
    // be noticed.
    UserProgress::Current().SetCoins(7);
    Open();
    TapOn(main_scene::ImportSaves);
    driver->RunFrames(3);
    EXPECT_EQ(TextOf("Status"), "The file does not hold saves");
    EXPECT_EQ(UserProgress::Current().Coins(), 7);
}

TEST_F(Settings, KeysOpenMoveAndClose) {
    UsePresets({{"Dice", 0, 0, "Merged"}});
    Start();
    Open();
    // Tab reaches the controls and Enter presses the one in focus: the keys' page.
    for (int i = 0; i < 12 && !Shown(main_scene::KeysPage); ++i) {
        // The loop gives up after 12 presses, so a control that Tab never reaches fails the ASSERT
        // below instead of hanging the test.
        Press(Key::Tab);
        auto* keyboard = Find("Keyboard")->GetComponent<KeyboardRouter>();
        // The focus may be empty, so it is checked before its name is read.
        if (keyboard->FocusedControl() &&
            keyboard->FocusedControl()->Name() == main_scene::KeysHelp)
            Press(Key::Enter);
    }
    ASSERT_TRUE(Shown(main_scene::KeysPage));
    std::string lines;
    std::vector<Text*> texts;
    Find(main_scene::KeysPage)->GetComponentsInChildren(texts, false);
    // The line break keeps a searched phrase from matching across the end of one text and the
    // start of the next.
    for (Text* text : texts) lines += text->text + "\n";
    EXPECT_NE(lines.find("H: arm or disarm the hammer"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Escape"), std::string::npos) << lines;
    Press(Key::Escape);
    EXPECT_FALSE(Shown(main_scene::KeysPage));
    EXPECT_TRUE(Shown(main_scene::Settings));
    Press(Key::Escape);
    EXPECT_FALSE(Shown(main_scene::Settings));
    // The button is a toggle, so it has to fall back to off when Escape closes the screen, not
    // just when it is tapped.
    EXPECT_FALSE(Find(main_scene::SettingsButton)->GetComponent<Toggle>()->IsOn());
}

class SettingsAt : public Settings, public ::testing::WithParamInterface<Point2> {};

// The card and its pages stay inside the window and read at 12 CSS pixels or more, with
// controls a finger can press.
TEST_P(SettingsAt, FitsTheWindowWithReadableTexts) {
    const Point2 window = GetParam();
    Start(window);
    Open();
    ViewObject* card = Find("SettingsCard");
    ASSERT_NE(card, nullptr);
    ExpectCardFitsWithReadableTexts(*card, window);
    std::vector<Button*> buttons;
    card->GetComponentsInChildren(buttons, true);
    // The smallest size scales with the shorter side of the window: 540 by 960 asks for about
    // 24.5, 360 by 640 for about 16.4 and 1280 by 720 for about 32.7.
    const float finger = std::min(window.x, window.y) / 22.0f;
    for (Button* button : buttons) {
        const auto b = button->Object().GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their differences give the button's width
        // and height.
        EXPECT_GE(b[2].x - b[0].x, finger) << button->Object().Name();
        EXPECT_GE(b[2].y - b[0].y, finger) << button->Object().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SettingsAt,
                         ::testing::Values(Point2{540, 960}, Point2{360, 640}, Point2{1280, 720}),
                         testing::WindowName);

}  // namespace
}  // namespace quorvel
