/*
 * Checks the small controls of the game's shell: a panel with its toggle, the pause, the sound
 * effects and their switch, and the quit and web address buttons. The tests build a little object,
 * drive it by a direct call, an event or a tap, and look at the effect on the scene or on shared
 * state such as the time scale, mixer, preference store or quit request. That state outlasts a
 * single test, so the sound fixture and the web address test put their own device, store or opener
 * in place and give the former one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/PrefStore.h"
#include "engine/SystemServices.h"
#include "engine/Time.h"
#include "shell/OpenUrlButton.h"
#include "shell/Panel.h"
#include "shell/Pause.h"
#include "shell/PlaySfx.h"
#include "shell/QuitButton.h"
#include "shell/SfxButton.h"

namespace quorvel {
namespace {

// --- Panel ---

struct PanelScene {
    // These point into the driver's scene and are valid only while that driver lives.
    Panel* panel = nullptr;
    Toggle* toggle = nullptr;
    Button* hide = nullptr;
    ViewObject* content = nullptr;
};

// A derived panel counts the calls, to show that the toggle reaches overrides.
struct CountingPanel : Panel {
    int shows = 0;
    int hides = 0;
    void Show() override {
        // Counts first and then calls the base, so the content still switches as it would in a
        // plain panel.
        ++shows;
        Panel::Show();
    }
    void Hide() override {
        ++hides;
        Panel::Hide();
    }
};

PanelScene BuildPanel() {
    PanelScene s;
    // The function runs inside Instantiate, so capturing the local by reference is sound and its
    // pointers are filled before it is returned.
    Instantiate({"Panel", {}, [&s](ViewObject& root) {
                     s.toggle = &root.CreateChild("Toggle").AddComponent<Toggle>();
                     s.hide = &root.CreateChild("Close").AddComponent<Button>();
                     s.content = &root.CreateChild("Content");
                     // Matches a toggle that starts off. With the content visible, the first Show
                     // would change nothing the test could see.
                     s.content->SetActive(false);
                     auto& panel = root.AddComponent<CountingPanel>();
                     panel.showToggle = s.toggle;
                     panel.hideButtons = {s.hide};
                     panel.content = s.content;
                     s.panel = &panel;
                 }});
    return s;
}

TEST(Panel, ToggleShowsAndHidesThroughTheOverrides) {
    HeadlessDriver driver;
    PanelScene s = BuildPanel();
    // Valid because BuildPanel adds a CountingPanel and stores it through its base pointer.
    auto& counting = static_cast<CountingPanel&>(*s.panel);
    s.toggle->SetIsOn(true);
    EXPECT_TRUE(s.content->ActiveSelf());
    s.toggle->SetIsOn(false);
    EXPECT_FALSE(s.content->ActiveSelf());
    EXPECT_EQ(counting.shows, 1);
    EXPECT_EQ(counting.hides, 1);
}

TEST(Panel, HideButtonSwitchesTheToggleOffAndDoesNothingWhenHidden) {
    HeadlessDriver driver;
    PanelScene s = BuildPanel();
    auto& counting = static_cast<CountingPanel&>(*s.panel);

    s.hide->onClick.Raise();  // already hidden: no change, no Hide
    EXPECT_EQ(counting.hides, 0);

    s.toggle->SetIsOn(true);
    // The button switches the toggle off, and that change hides the panel. The count of 1 shows
    // that Hide isn't also called a second time by the button.
    s.hide->onClick.Raise();
    EXPECT_FALSE(s.toggle->IsOn());
    EXPECT_FALSE(s.content->ActiveSelf());
    EXPECT_EQ(counting.hides, 1);

    // The toggle is off by now, so this call must not lead to another Hide.
    s.panel->Tdh();
    EXPECT_EQ(counting.hides, 1);
}

// --- Pause ---

TEST(Pause, EnabledWithTheSceneEndsStartUpRunning) {
    HeadlessDriver driver;
    Pause* pause = nullptr;
    Instantiate({"Pause", {}, [&](ViewObject& root) { pause = &root.AddComponent<Pause>(); }});
    EXPECT_EQ(Time::TimeScale(), 0.0f);  // enabling pauses
    driver.Tick();
    EXPECT_EQ(Time::TimeScale(), 1.0f);  // its first frame runs again
    pause->Object().SetActive(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Enabling pauses again, and this time no first frame follows to set time running.
    pause->Object().SetActive(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(Pause, GetPauseTwiceRestoresTime) {
    HeadlessDriver driver;
    Pause* pause = nullptr;
    Instantiate({"Pause", {}, [&](ViewObject& root) { pause = &root.AddComponent<Pause>(); }});
    // Gets the first frame over with, so that the calls below start from running time.
    driver.Tick();
    // Each call flips the state: the first stops time and sets isActive, the second undoes both.
    pause->getPause();
    EXPECT_TRUE(pause->isActive);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    pause->getPause();
    EXPECT_FALSE(pause->isActive);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// --- Sound effects ---

struct SfxTest : ::testing::Test {
    SilentAudioDevice* device = nullptr;
    // Install hands back what it replaces. The former device and store are kept here so that
    // TearDown can return them.
    std::unique_ptr<AudioDevice> previousDevice;
    std::unique_ptr<PrefStore> previousStore;

    void SetUp() override {
        auto silent = std::make_unique<SilentAudioDevice>();
        device = silent.get();
        previousDevice = AudioDevice::Install(std::move(silent));
        previousStore = PrefStore::Install(std::make_unique<MemoryPrefStore>());
        // The mixer is shared between tests, so it's brought to a known snapshot once the silent
        // device is in place, and again before that device is removed.
        AudioMixer::Main().TransitionTo("on");
    }
    void TearDown() override {
        AudioMixer::Main().TransitionTo("on");
        PrefStore::Install(std::move(previousStore));
        AudioDevice::Install(std::move(previousDevice));
    }

    // The fields are set inside the builder, before the object comes alive, because a component
    // that plays on awake reads them at that moment.
    PlaySfx& MakeSfx(float minPitch, float maxPitch, bool playOnAwake) {
        PlaySfx* sfx = nullptr;
        Instantiate({"Sfx", {}, [&](ViewObject& root) {
                         auto& source = root.AddComponent<AudioSource>();
                         source.clip = "merging";
                         sfx = &root.AddComponent<PlaySfx>();
                         sfx->source = &source;
                         sfx->minPitch = minPitch;
                         sfx->maxPitch = maxPitch;
                         sfx->playOnAwake = playOnAwake;
                     }});
        return *sfx;
    }
};

TEST_F(SfxTest, PlayOnAwakePlaysOnceWhenItComesAlive) {
    HeadlessDriver driver;
    MakeSfx(1.0f, 1.0f, true);
    // No frame has run yet, so the sound was played within Instantiate.
    EXPECT_EQ(device->playCount, 1);
    driver.RunFrames(3);
    EXPECT_EQ(device->playCount, 1);
    MakeSfx(1.0f, 1.0f, false);
    EXPECT_EQ(device->playCount, 1);
}

TEST_F(SfxTest, EqualPitchBoundsGiveExactlyThatPitch) {
    HeadlessDriver driver;
    PlaySfx& sfx = MakeSfx(1.0f, 1.0f, false);
    for (int i = 0; i < 20; ++i) {
        sfx.Play();
        EXPECT_EQ(device->lastPitch, 1.0f);
    }
    EXPECT_EQ(device->playCount, 20);
    EXPECT_EQ(device->lastClip, "merging");
}

TEST_F(SfxTest, PitchStaysWithinItsBounds) {
    HeadlessDriver driver;
    PlaySfx& sfx = MakeSfx(0.8f, 1.2f, false);
    // Both start outside the range on the far side, so the first play replaces them. Starting low
    // at 0 would hide every real pitch.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        sfx.Play();
        low = std::min(low, device->lastPitch);
        high = std::max(high, device->lastPitch);
    }
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, high) << "the pitch varies";
}

SfxButton& MakeSfxButton() {
    SfxButton* button = nullptr;
    Instantiate({"SfxButton", {}, [&](ViewObject& root) {
                     auto& icon = root.AddComponent<Image>();
                     button = &root.AddComponent<SfxButton>();
                     button->icon = &icon;
                     // The first member of each pair is the mixer snapshot and the second is the
                     // icon's sprite.
                     button->sfxOn = {"on", "sound_on"};
                     button->sfxOff = {"off", "sound_off"};
                 }});
    return *button;
}

TEST_F(SfxTest, SoundSwitchFollowsTheStore) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool on;
    };
    // A missing key counts as on. Of the stored values only 1 means on, so 2 is treated like 0.
    const Case cases[] = {
        {"no key", std::nullopt, true},
        {"stored 1", 1, true},
        {"stored 0", 0, false},
        {"stored 2", 2, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        HeadlessDriver driver;
        // Each case gets an empty store so that the "Sfx" key of the case before can't leak in.
        // The store saved by SetUp isn't affected.
        PrefStore::Install(std::make_unique<MemoryPrefStore>());
        AudioMixer::Main().TransitionTo(test.on ? "off" : "on");  // the opposite, to see it move
        // Written before the button exists, since the button takes up the stored state as it
        // starts.
        if (test.stored) PrefStore::Current().SetInt("Sfx", *test.stored);
        SfxButton& button = MakeSfxButton();
        driver.Tick();
        EXPECT_EQ(SfxButton::IsOn(), test.on);
        EXPECT_EQ(AudioMixer::Main().CurrentSnapshot(), test.on ? "on" : "off");
        EXPECT_EQ(device->masterVolume, test.on ? 1.0f : 0.0f);
        EXPECT_EQ(button.icon->sprite, test.on ? "sound_on" : "sound_off");
    }
}

TEST_F(SfxTest, ChangeStateTwiceReturnsAndStoresEachStep) {
    for (bool startOn : {true, false}) {
        SCOPED_TRACE(startOn ? "starting on" : "starting off");
        HeadlessDriver driver;
        PrefStore::Install(std::make_unique<MemoryPrefStore>());
        PrefStore::Current().SetInt("Sfx", startOn ? 1 : 0);
        SfxButton& button = MakeSfxButton();
        driver.Tick();

        button.ChangeState();
        // The fallback of -1 is neither state, so a key that was never written fails the check in
        // both directions.
        EXPECT_EQ(PrefStore::Current().GetInt("Sfx", -1), startOn ? 0 : 1);
        EXPECT_EQ(AudioMixer::Main().CurrentSnapshot(), startOn ? "off" : "on");
        EXPECT_EQ(button.icon->sprite, startOn ? "sound_off" : "sound_on");

        button.ChangeState();
        EXPECT_EQ(PrefStore::Current().GetInt("Sfx", -1), startOn ? 1 : 0);
        EXPECT_EQ(AudioMixer::Main().CurrentSnapshot(), startOn ? "on" : "off");
        EXPECT_EQ(button.icon->sprite, startOn ? "sound_on" : "sound_off");
    }
}

// --- Quit and web address buttons ---

struct RecordingOpener : UrlOpener {
    std::vector<std::string>* opened;
    // The opener is handed over to SystemServices, so it writes to a list owned by the test, which
    // has to outlive it.
    explicit RecordingOpener(std::vector<std::string>& list) : opened(&list) {}
    void Open(const std::string& url) override { opened->push_back(url); }
};

// Builds a button object with the component under test, which it returns, and passes the button
// out through the reference. The rectangle has to keep covering the point (200, 200), where the
// tests tap.
template <typename T>
T& MakeButton(Button*& button) {
    T* component = nullptr;
    Instantiate(
        {"Button", LayoutRect::Point({0, 0}, {200, 200}, {200, 200}), [&](ViewObject& root) {
             root.AddComponent<Image>();
             button = &root.AddComponent<Button>();
             component = &root.AddComponent<T>();
         }});
    return *component;
}

TEST(QuitButton, ClickAsksTheLoopToEnd) {
    HeadlessDriver driver;
    // The request is shared by the whole process, so it's cleared first to make the check before
    // the tap meaningful and cleared again at the end for later tests.
    SystemServices::ClearQuitRequest();
    Button* button = nullptr;
    MakeButton<QuitButton>(button);
    driver.Tick();
    EXPECT_FALSE(SystemServices::QuitRequested());
    driver.Tap({200, 200});
    EXPECT_TRUE(SystemServices::QuitRequested());
    SystemServices::ClearQuitRequest();
}

TEST(OpenUrlButton, ClickOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    // The list is declared before the opener that points to it, and the inner block ends the
    // driver before the former opener is put back.
    auto previous = SystemServices::InstallUrlOpener(std::make_unique<RecordingOpener>(opened));
    {
        HeadlessDriver driver;
        Button* button = nullptr;
        OpenUrlButton& open = MakeButton<OpenUrlButton>(button);
        open.url = "https://example.org/privacy";
        driver.Tick();
        driver.Tap({200, 200});
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});

        // The address is changed after the first frame, so the button has to look at it on each
        // click. The list staying at one entry shows that this one wasn't opened.
        open.url = "file:///etc/passwd";
        driver.Tap({200, 200});
        EXPECT_EQ(opened.size(), 1u);
    }
    SystemServices::InstallUrlOpener(std::move(previous));
}

}  // namespace
}  // namespace quorvel
