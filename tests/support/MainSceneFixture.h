#pragma once
// The real main scene in the headless engine: a fresh store, the real templates, a copy of the
// real assets (so a test may give the carousel presets of its own), the house advertising
// service with short durations, frames of 1/60 s and pointer input at world positions.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainScene.h"
#include "app/ModeTable.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/AdvertisingService.h"
#include "engine/Control.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "services/AdsCardView.h"
#include "services/HouseAdvertisingService.h"
#include "services/ShowAds.h"
#include "shell/GameOverPanel.h"
#include "themes/ThemeController.h"

namespace quorvel::testing {

// Every mode as registered, for the tests that run over all of them.
using Mode = const ModeRegistration*;
inline std::vector<Mode> AllModes() {
    std::vector<Mode> modes;
    for (const ModeRegistration& mode : ModeTable()) modes.push_back(&mode);
    return modes;
}

// A screen's card inside the window, every text on it at least `smallest` pixels (CSS pixels
// in the tests' windows); the card's scale from layout units to pixels.
inline float ExpectCardFitsWithReadableTexts(const ViewObject& card, Point2 window,
                                             float smallest = 12.0f) {
    const auto c = card.GetWorldCorners();
    EXPECT_GE(c[0].x, -0.5f);
    EXPECT_GE(c[0].y, -0.5f);
    EXPECT_LE(c[2].x, window.x + 0.5f);
    EXPECT_LE(c[2].y, window.y + 0.5f);
    const float scale = (c[2].y - c[0].y) / card.Rect().sizeDelta.y;
    std::vector<Text*> texts;
    card.GetComponentsInChildren(texts, true);
    for (Text* text : texts) EXPECT_GE(text->fontSize * scale, smallest) << text->text;
    return scale;
}

struct PresetLine {
    std::string name;
    int priceType;
    int priceValue;
    std::string gameTemplate = "Merged";
    std::string title = {};  // none: the name
};

class MainSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTemplates();
        UsePresets({{"Merged", 0, 0}});
    }
    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(assets);
    }

    // A copy of the assets whose carousel holds these presets, made from the dice mode's
    // template unless a line names another; a preset without a theme collection of its own
    // takes the dice mode's.
    void UsePresets(const std::vector<PresetLine>& presets) {
        std::filesystem::remove_all(assets);
        std::filesystem::copy(QUORVEL_SOURCE_DIR "/assets", assets,
                              std::filesystem::copy_options::recursive);
        std::ofstream out(assets / "presets.json");
        out << "{\"presets\": [";
        for (size_t i = 0; i < presets.size(); ++i) {
            const PresetLine& p = presets[i];
            out << (i ? "," : "") << "{\"name\":\"" << p.name << "\","
                << (p.title.empty() ? "" : "\"title\":\"" + p.title + "\",")
                << "\"price\":{\"type\":" << p.priceType << ",\"value\":" << p.priceValue
                << "},\"template\":\"" << p.gameTemplate << "\"}";
            auto themes = assets / "Themes" / ("ThemesCollection" + p.name + ".json");
            if (!std::filesystem::exists(themes))
                std::filesystem::copy_file(assets / "Themes" / "ThemesCollectionMerged.json",
                                           themes);
        }
        out << "]}";
        out.close();
        Resources::SetAssetsDirectory(assets);
    }

    // Builds the scene as the app does and runs its first frames.
    void Start(Point2 screen = {1080, 1920}) {
        driver = std::make_unique<HeadlessDriver>(screen);
        HouseAdsSettings settings = HouseAdsSettings::Load();
        settings.readyDelaySeconds = 0.5f;
        settings.interstitialCountdownSeconds = 1.0f;
        settings.rewardedSeconds = 2.0f;
        adsSettings = settings;
        AdvertisingService::Install(std::make_unique<HouseAdvertisingService>(settings));
        driver->GetEngine().SetSceneBuilder(BuildMainScene);
        driver->GetEngine().LoadScene();
        driver->RunFrames(3);
    }

    // A parameterised test's name holds "/".
    static std::string FolderName(std::string testName) {
        std::replace(testName.begin(), testName.end(), '/', '_');
        return testName;
    }

    ViewObject* Find(const char* name) { return Scene::Find(name); }
    // The world centre of the object with that name.
    Point2 At(const char* name) {
        ViewObject* object = Scene::Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (!object) return {};
        auto corners = object->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    void TapOn(const char* name) { driver->Tap(At(name)); }
    // The control a player reads this label on, as a tap finds it now; none when no such
    // control shows.
    std::optional<ControlView> ControlLabelled(const std::string& label) {
        for (ControlView& control : ReachableControls(driver->GetEngine().Canvas()))
            if (control.label == label) return control;
        return std::nullopt;
    }
    // Taps the middle of the control labelled so, which must show.
    void TapControl(const std::string& label) {
        const std::optional<ControlView> control = ControlLabelled(label);
        ASSERT_TRUE(control) << "no control labelled \"" << label << "\" shows";
        driver->Tap((control->min + control->max) * 0.5f);
    }
    // The string of the first text at or below the object with that name.
    std::string TextOf(const char* name) {
        ViewObject* object = Scene::Find(name);
        if (!object) return "<missing " + std::string(name) + ">";
        auto* text = object->GetComponentInChildren<Text>();
        return text ? text->text : "<no text>";
    }

    bool CardShown() { return Find(AdsCardView::CardName) != nullptr; }
    GameOverPanel* GameOverMoment() {
        ViewObject* panel = Find(main_scene::GameOver);
        return panel ? panel->GetComponent<GameOverPanel>() : nullptr;
    }
    // Runs frames until the game-over panel is in (the board played out, the card up, the score
    // counted), for at most a few seconds; false when it did not come in.
    bool WaitForGameOverPanel() {
        for (int frame = 0; frame < 600; ++frame) {
            if (GameOverPanel* panel = GameOverMoment(); panel && panel->IsIn()) return true;
            driver->RunFrames(1);
        }
        return false;
    }
    // Waits out a showing and closes its card (an interstitial, or a rewarded one watched to
    // the end).
    void WatchCardToTheEnd() {
        driver->RunSeconds(adsSettings.rewardedSeconds + 0.2);
        TapOn(AdsCardView::CloseName);
        driver->RunFrames(2);
    }

    std::filesystem::path assets =
        std::filesystem::temp_directory_path() /
        ("quorvel-main-scene-" + std::to_string(::getpid()) + "-" +
         FolderName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    ScopedProgressStore store;
    HouseAdsSettings adsSettings;
    std::unique_ptr<HeadlessDriver> driver;
};

}  // namespace quorvel::testing
