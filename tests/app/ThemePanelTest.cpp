// The theme panel in the real main scene, played through pointer input: opening it from the
// bar, previewing themes on the whole screen, leaving it, buying and watching advertisements
// for a theme, beside the game selector's own unlock control.

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MainSceneFixture.h"
#include "TestSupport.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "shell/ThemePanel.h"

namespace quorvel {
namespace {

using Json = nlohmann::ordered_json;
using testing::PresetLine;

struct ThemeLine {
    std::string name;
    int priceType;
    int priceValue;
    std::string background;  // tells the themes apart on screen
    // Fewer button colours than a tile has swatches; empty keeps the dice theme's.
    std::vector<std::string> buttonColors = {};
    std::string title = {};  // none: the name
};

// Free, Also: free; Coins: 100 coins; Ads: 2 advertisements; Dear: 500 coins.
const std::vector<ThemeLine> Catalogue = {{"Free", 0, 0, "#101010"},
                                          {"Also", 0, 0, "#202020", {"#FF0000", "#00FF00"}},
                                          {"Coins", 0, 100, "#303030"},
                                          {"Ads", 1, 2, "#404040", {}, "Paid in ads"},
                                          {"Dear", 0, 500, "#505050"}};

ColorRgba Colour(const std::string& hex) {
    ColorRgba colour;
    EXPECT_TRUE(ColorRgba::Parse(hex.c_str(), colour)) << hex;
    return colour;
}

class ThemePanelTest : public testing::MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        UseThemes(Catalogue);
    }

    // Every mode of the carousel gets these themes, each made from the dice mode's first.
    void UseThemes(const std::vector<ThemeLine>& lines,
                   const std::vector<std::string>& modes = {"Merged"}) {
        const std::filesystem::path folder = assets / "Themes";
        Json shipped;
        std::ifstream(folder / "ThemesCollectionMerged.json") >> shipped;
        if (!baseTheme.is_object()) baseTheme = shipped["themes"][0];
        Json themes = Json::array();
        for (const ThemeLine& line : lines) {
            Json theme = baseTheme;
            theme["name"] = line.name;
            theme["title"] = line.title.empty() ? line.name : line.title;
            theme["price"] = Json{{"type", line.priceType}, {"value", line.priceValue}};
            theme["backgroundColor"] = line.background;
            if (!line.buttonColors.empty()) theme["buttonColors"] = line.buttonColors;
            themes.push_back(theme);
        }
        for (const std::string& mode : modes)
            std::ofstream(folder / ("ThemesCollection" + mode + ".json"))
                << Json{{"themes", themes}}.dump();
        Resources::ClearCache();
    }
    void UseModes(const std::vector<PresetLine>& presets) {
        UsePresets(presets);
        std::vector<std::string> modes;
        for (const PresetLine& p : presets) modes.push_back(p.name);
        UseThemes(Catalogue, modes);
    }

    ThemePanel& Panel() {
        ViewObject* holder = Find("ThemePanelHolder");
        EXPECT_NE(holder, nullptr);
        return *holder->GetComponent<ThemePanel>();
    }
    bool IsOpen() { return Find(main_scene::ThemePanel) != nullptr; }
    void Open() {
        TapOn(main_scene::ThemesButton);
        driver->RunSeconds(0.4);  // the slide has played
        ASSERT_TRUE(IsOpen());
    }
    int DrawnTexts(const std::string& text) {
        int count = 0;
        for (const DrawCommand& command : driver->Draw().commands)
            count += command.kind == DrawCommand::Kind::Text && command.text == text;
        return count;
    }
    void Close(const char* how = main_scene::CloseThemes) {
        TapOn(how);
        driver->RunSeconds(0.4);
    }
    ThemePreview* Tile(const std::string& theme) {
        for (const Ref<ThemePreview>& preview : Panel().previews)
            if (preview && preview->Object().ActiveInHierarchy() && preview->Theme() &&
                preview->Theme()->name == theme)
                return preview.Get();
        ADD_FAILURE() << "no tile for " << theme;
        return nullptr;
    }
    void TapTile(const std::string& theme) {
        ThemePreview* tile = Tile(theme);
        if (!tile) return;
        auto corners = tile->button->Object().GetWorldCorners();
        driver->Tap((corners[0] + corners[2]) * 0.5f);
        driver->RunFrames(1);
    }
    // Above the sheet, where only the panel's transparent scrim is.
    void TapAboveTheSheet() {
        auto corners = Find(main_scene::ThemeSheet)->GetWorldCorners();
        driver->Tap({corners[1].x + 40.0f, corners[1].y + 60.0f});
        driver->RunSeconds(0.4);
    }
    std::string InForce() { return ThemeController::Instance().CurrentTheme()->name; }
    // The theme stored in the mode's saved state.
    std::string Stored(const std::string& mode = "Merged") {
        GameState state;
        EXPECT_TRUE(state.ReadJson(store.Store().GetString(mode)));
        return state.ThemeId();
    }
    void WaitForAds() { driver->RunSeconds(adsSettings.readyDelaySeconds + 0.1); }
    void SkipCard() {
        driver->RunSeconds(0.3);
        TapOn(AdsCardView::CloseName);
        driver->RunFrames(2);
    }
    int Progress(const std::string& item) {
        return UserProgress::Current().GetItemPurchaseProgress(item);
    }
    // A fresh start of the program on the same store.
    void Restart() {
        driver.reset();
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        Start();
    }

    Json baseTheme;
};

TEST_F(ThemePanelTest, OpensFromTheBarWithATilePerThemeItsPriceAndTheCheckOnTheThemeInForce) {
    Start();
    EXPECT_FALSE(IsOpen());
    Open();
    EXPECT_TRUE(Time::TimeScale() == 0.0f && driver->GetEngine().IsTimeHeld(ThemePanel::TimeHold));

    ThemeController& registry = ThemeController::Instance();
    size_t shown = 0;
    for (const Ref<ThemePreview>& preview : Panel().previews)
        shown += preview->Object().ActiveInHierarchy();
    EXPECT_EQ(shown, Catalogue.size());

    struct Expect {
        const char* theme;
        const char* price;
        bool coin;
        bool ads;
        bool checked;
    };
    for (Expect e :
         {Expect{"Free", "", false, false, true}, Expect{"Also", "", false, false, false},
          Expect{"Coins", "100", true, false, false}, Expect{"Ads", "2", false, true, false},
          Expect{"Dear", "500", true, false, false}}) {
        SCOPED_TRACE(e.theme);
        ThemePreview* tile = Tile(e.theme);
        ASSERT_NE(tile, nullptr);
        const ThemePreset& theme = *tile->Theme();
        EXPECT_EQ(tile->price->text, e.price);
        EXPECT_EQ(tile->price->color, theme.text);
        EXPECT_EQ(tile->coins->Object().ActiveInHierarchy(), e.coin);
        EXPECT_EQ(tile->ads->Object().ActiveInHierarchy(), e.ads);
        for (const Ref<ViewObject>& mark : tile->checkMarks)
            EXPECT_EQ(mark->ActiveInHierarchy(), e.checked);
        // Its own colours, whatever theme is in force: the board colour behind its title and
        // the swatches of its button colours.
        EXPECT_EQ(tile->title->color, theme.text);
        EXPECT_EQ(tile->titleLines[1]->color, theme.text);
        EXPECT_EQ(tile->background.front()->color, theme.fieldColor);
        ASSERT_EQ(tile->bricks.size(), 6u);
        for (size_t i = 0; i < std::min<size_t>(6, theme.buttonColors.size()); ++i)
            EXPECT_EQ(tile->bricks[i]->color, theme.buttonColors[i]);
    }
    // A title too long for one line takes two.
    EXPECT_EQ(Tile("Free")->title->text, "Free");
    EXPECT_EQ(Tile("Free")->titleLines[0]->text, "");
    EXPECT_EQ(Tile("Ads")->title->text, "");
    EXPECT_EQ(Tile("Ads")->titleLines[0]->text, "Paid");
    EXPECT_EQ(Tile("Ads")->titleLines[1]->text, "in ads");
    // Two button colours for six swatches: the last one repeats.
    std::vector<ColorRgba> swatches;
    for (const Ref<Image>& swatch : Tile("Also")->bricks) swatches.push_back(swatch->color);
    const ColorRgba red = Colour("#FF0000"), green = Colour("#00FF00");
    EXPECT_EQ(swatches, (std::vector<ColorRgba>{red, green, green, green, green, green}));
    EXPECT_EQ(registry.CurrentTheme()->name, "Free");
    EXPECT_NE(Find(main_scene::PlayTheme), nullptr);
    EXPECT_EQ(Find(main_scene::ThemeUnlock), nullptr);

    // Play keeps the theme in force and closes the panel, letting time run again.
    Close(main_scene::PlayTheme);
    EXPECT_FALSE(IsOpen());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Stored(), "Free");
}

// A locked theme is shown on the whole screen at once; leaving without buying brings back the
// last theme that may be kept, and stores it, whichever way the panel is left.
TEST_F(ThemePanelTest, PreviewingALockedThemeRepaintsEverythingAndLeavingRestoresTheLastAvailable) {
    Start();
    for (const char* leave : {main_scene::CloseThemes, main_scene::ThemeScrim}) {
        SCOPED_TRACE(leave);
        Open();
        TapTile("Also");
        EXPECT_EQ(InForce(), "Also");
        EXPECT_NE(Find(main_scene::PlayTheme), nullptr);

        TapTile("Coins");
        EXPECT_EQ(InForce(), "Coins");
        EXPECT_EQ(driver->Draw().clearColor, Colour("#303030")) << "repainted in the same frame";
        EXPECT_EQ(Find(main_scene::PlayTheme), nullptr);
        ASSERT_NE(Find(main_scene::ThemeUnlock), nullptr);
        EXPECT_NE(Find(main_scene::ThemeWatchAds), nullptr);
        EXPECT_EQ(Find(main_scene::ThemeBuy), nullptr) << "0 coins buy nothing";
        EXPECT_EQ(TextOf(main_scene::ThemePrice), "100");
        for (const Ref<ViewObject>& mark : Tile("Coins")->checkMarks)
            EXPECT_TRUE(mark->ActiveSelf());
        for (const Ref<ViewObject>& mark : Tile("Also")->checkMarks)
            EXPECT_FALSE(mark->ActiveSelf());

        if (std::string(leave) == main_scene::ThemeScrim)
            TapAboveTheSheet();
        else
            Close(leave);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(InForce(), "Also");
        EXPECT_EQ(Stored(), "Also");
        EXPECT_EQ(driver->Draw().clearColor, Colour("#202020"));
        EXPECT_FALSE(UserProgress::Current().IsItemPurchased("Coins"));
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

        // The stored theme is what a new start comes back in.
        Restart();
        EXPECT_EQ(InForce(), "Also");
    }
}

TEST_F(ThemePanelTest, BuyingWithEnoughCoinsDeductsOnceStoresTheThemeAndOffersPlay) {
    UserProgress::Current().SetCoins(99);
    Start();
    Open();
    TapTile("Coins");
    EXPECT_EQ(Find(main_scene::ThemeBuy), nullptr) << "one coin short";
    UserProgress::Current().SetCoins(130);
    driver->RunFrames(1);
    ASSERT_NE(Find(main_scene::ThemeBuy), nullptr);
    TapOn(main_scene::ThemeBuy);
    driver->RunFrames(1);

    EXPECT_EQ(UserProgress::Current().Coins(), 30);
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Coins"));
    EXPECT_EQ(Stored(), "Coins");
    EXPECT_NE(Find(main_scene::PlayTheme), nullptr);
    EXPECT_EQ(Find(main_scene::ThemeUnlock), nullptr);
    EXPECT_EQ(Tile("Coins")->price->text, "");
    EXPECT_FALSE(Tile("Coins")->coins->Object().ActiveInHierarchy());

    // Bought once: previewing it again, leaving and coming back charge nothing more.
    TapTile("Free");
    TapTile("Coins");
    Close();
    EXPECT_EQ(InForce(), "Coins");
    Open();
    TapTile("Coins");
    EXPECT_NE(Find(main_scene::PlayTheme), nullptr);
    Close(main_scene::PlayTheme);
    EXPECT_EQ(UserProgress::Current().Coins(), 30);
    EXPECT_EQ(Stored(), "Coins");
    Json stored = Json::parse(store.Store().GetString("UserProgress"));
    EXPECT_EQ(stored["purchasedItems"], Json::array({"Coins"}));
}

// Only advertisements watched to the end count, and the count survives a restart.
TEST_F(ThemePanelTest, WatchingAdvertisementsToTheEndUnlocksAndTheCountSurvivesARestart) {
    Start();
    WaitForAds();
    Open();
    TapTile("Ads");
    TapOn(main_scene::ThemeWatchAds);
    ASSERT_TRUE(CardShown());
    SkipCard();
    EXPECT_EQ(TextOf(main_scene::ThemePrice), "2");
    EXPECT_EQ(Tile("Ads")->price->text, "2");
    EXPECT_EQ(UserProgress::Current().Coins(), 0);

    WaitForAds();
    TapOn(main_scene::ThemeWatchAds);
    WatchCardToTheEnd();
    EXPECT_EQ(TextOf(main_scene::ThemePrice), "1");
    EXPECT_EQ(Tile("Ads")->price->text, "1") << "the tile follows the count";
    EXPECT_EQ(UserProgress::Current().Coins(), 25);
    EXPECT_EQ(InForce(), "Ads");

    // Quit with the panel open, on a theme not paid for: the new start is in a kept theme.
    Restart();
    EXPECT_EQ(InForce(), "Free");
    EXPECT_FALSE(driver->GetEngine().IsTimeHeld(ThemePanel::TimeHold));
    WaitForAds();
    Open();
    TapTile("Ads");
    EXPECT_EQ(Tile("Ads")->price->text, "1");
    TapOn(main_scene::ThemeWatchAds);
    WatchCardToTheEnd();
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Ads"));
    EXPECT_EQ(Stored(), "Ads");
    EXPECT_NE(Find(main_scene::PlayTheme), nullptr);
    EXPECT_EQ(UserProgress::Current().Coins(), 50);
    Close(main_scene::PlayTheme);
    EXPECT_EQ(InForce(), "Ads");
}

// Each unlock control treats a completion as its own item's purchase: a showing started from
// one never pays the other's item, whichever is offered, skipped or finished first.
TEST_F(ThemePanelTest, ThePanelsAndTheSelectorsUnlockControlsNeverCreditEachOthersItem) {
    UseModes({{"Merged", 0, 0}, {"Locked", 1, 2}});
    Start();
    TapOn(main_scene::Next);
    WaitForAds();

    // A theme unlocked while the mode is locked; the lock offer's skipped request stays its own.
    TapOn(main_scene::WatchAds);
    SkipCard();
    WaitForAds();
    EXPECT_EQ(DrawnTexts("Watch ad"), 1);
    Open();
    TapTile("Ads");
    EXPECT_EQ(DrawnTexts("Watch ad"), 1) << "the lock offer is out of sight behind the panel";
    for (int watched = 1; watched <= 2; ++watched) {
        WaitForAds();
        TapOn(main_scene::ThemeWatchAds);
        WatchCardToTheEnd();
    }
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Ads"));
    EXPECT_EQ(Progress("Locked"), 0);
    EXPECT_FALSE(UserProgress::Current().IsItemPurchased("Locked"));
    EXPECT_EQ(UserProgress::Current().Coins(), 50);
    EXPECT_EQ(Stored("Locked"), "Ads");

    // The panel's request left by a skipped showing, then the bar's get-coins: 25 coins, once.
    TapTile("Dear");
    WaitForAds();
    TapOn(main_scene::ThemeWatchAds);
    SkipCard();
    Close();
    EXPECT_EQ(InForce(), "Ads");
    EXPECT_EQ(DrawnTexts("Watch ad"), 1) << "the lock offer is back";
    WaitForAds();
    TapOn(main_scene::GetCoins);
    WatchCardToTheEnd();
    EXPECT_EQ(UserProgress::Current().Coins(), 75);
    EXPECT_EQ(Progress("Dear"), 0);

    // And the reverse: the mode unlocked with the panel's request still standing.
    for (int watched = 1; watched <= 2; ++watched) {
        WaitForAds();
        TapOn(main_scene::WatchAds);
        WatchCardToTheEnd();
    }
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Locked"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Progress("Dear"), 0);
    EXPECT_FALSE(UserProgress::Current().IsItemPurchased("Dear"));
    EXPECT_EQ(UserProgress::Current().Coins(), 125);
    EXPECT_EQ(InForce(), "Ads");
}

// A still screen costs nothing: once the slide has played, no frame is needed and what would
// be drawn does not change; leaving restores exactly the screen there was.
TEST_F(ThemePanelTest, OpeningAndClosingLeavesAStillScreenIdle) {
    // Seen already: the first press anywhere would dismiss it and change the screen.
    store.Store().SetInt("Hint.Merged", 1);
    Start();
    // The banner comes up and the first-run hint shows its gestures, then all rests.
    for (int frame = 0; frame < 900 && driver->GetEngine().IsBusy(); ++frame) driver->Tick();
    ASSERT_FALSE(driver->GetEngine().IsBusy());
    const DrawList before = driver->Draw();

    TapOn(main_scene::ThemesButton);
    EXPECT_TRUE(driver->GetEngine().IsBusy()) << "the slide plays";
    driver->RunSeconds(0.4);
    EXPECT_FALSE(driver->GetEngine().IsBusy());
    const DrawList open = driver->Draw();
    driver->Tick();
    EXPECT_EQ(driver->Draw(), open);

    TapTile("Coins");
    driver->RunFrames(2);
    EXPECT_FALSE(driver->GetEngine().IsBusy());

    Close();
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(driver->GetEngine().IsBusy());
    EXPECT_EQ(driver->Draw(), before);
    driver->Tick();
    EXPECT_EQ(driver->Draw(), before);
}

TEST_F(ThemePanelTest, ATileTappedWhileTheSheetSlidesOutChangesNothing) {
    Start();
    Open();
    auto c = Tile("Coins")->button->Object().GetWorldCorners();
    TapOn(main_scene::CloseThemes);
    driver->Tap((c[0] + c[2]) * 0.5f);  // the sheet is still on its way down
    driver->RunSeconds(0.4);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(InForce(), "Free");
    EXPECT_EQ(Stored(), "Free");
}

// Advertisements all watched before (the completion lost with a quit): the tile's theme is
// bought the moment it is offered, and the panel offers Play, not the unlock control.
TEST_F(ThemePanelTest, AThemeWhosePriceIsAlreadyWatchedIsBoughtWhenTapped) {
    UserProgress::Current().SetItemPurchaseProgress("Ads", 2);
    Start();
    Open();
    EXPECT_EQ(Tile("Ads")->price->text, "0");
    TapTile("Ads");
    EXPECT_TRUE(UserProgress::Current().IsItemPurchased("Ads"));
    EXPECT_EQ(Stored(), "Ads");
    EXPECT_NE(Find(main_scene::PlayTheme), nullptr);
    EXPECT_EQ(Find(main_scene::ThemeUnlock), nullptr);
    EXPECT_EQ(Tile("Ads")->price->text, "");
}

// What leaving returns to belongs to the mode in view: a mode whose stored theme is locked
// (its purchase lost) falls back to its own first theme, never to another mode's.
TEST_F(ThemePanelTest, LeavingFallsBackWithinTheCurrentModesThemes) {
    UseModes({{"Merged", 0, 0}, {"Second", 0, 0}});
    UseThemes({{"S0", 0, 0, "#600000"}, {"S1", 0, 100, "#700000"}}, {"Second"});
    GameState second;
    second.SetThemeId("S1");
    store.Store().SetString("Second", second.ToJson());
    Start();
    Open();
    TapTile("Also");
    Close(main_scene::PlayTheme);
    TapOn(main_scene::Next);
    driver->RunFrames(2);
    EXPECT_EQ(InForce(), "S1");
    Open();
    Close();
    EXPECT_EQ(InForce(), "S0");
    EXPECT_EQ(Stored("Second"), "S0");
    EXPECT_EQ(Stored("Merged"), "Also");
}

TEST_F(ThemePanelTest, ACollectionOfMoreThanEightIsRefusedOnceAndItsFirstEightAreShown) {
    UseModes({{"Merged", 0, 0}, {"Second", 0, 0}});
    std::vector<ThemeLine> many;
    for (const char* name : {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"})
        many.push_back({name, 0, 10, "#123456"});
    many.front().priceValue = 0;
    UseThemes(many);
    std::vector<std::string> errors;
    Log::SetSink([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Start();
    TapOn(main_scene::Next);
    TapOn(main_scene::Previous);
    driver->RunFrames(2);
    Open();
    std::vector<std::string> shown;
    for (const Ref<ThemePreview>& preview : Panel().previews)
        if (preview->Object().ActiveInHierarchy()) shown.push_back(preview->Theme()->name);
    Log::SetSink({});
    EXPECT_EQ(shown, (std::vector<std::string>{"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7"}));
    const auto refused = std::count_if(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("ThemesCollectionMerged.json") != std::string::npos;
    });
    EXPECT_EQ(refused, 1) << "once, however often the mode comes back";
}

// The house advertisement for themes invites only to what exists: the bar's themes control.
TEST_F(ThemePanelTest, TheHouseCardForThemesIsShownNowThatThePanelExists) {
    Start();
    bool seen = false;
    for (int showing = 0; showing < 4 && !seen; ++showing) {
        WaitForAds();
        TapOn(main_scene::GetCoins);
        ViewObject* card = Find(AdsCardView::CardName);
        ASSERT_NE(card, nullptr);
        std::vector<Text*> texts;
        card->GetComponentsInChildren(texts);
        for (Text* text : texts) seen = seen || text->text == "New themes";
        WatchCardToTheEnd();
    }
    EXPECT_TRUE(seen);
}

TEST(TileTitleLines, ALongTitleSplitsAtTheSpaceNearestItsMiddle) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(TileTitleLines("Classic"), Lines{"Classic"});
    EXPECT_EQ(TileTitleLines("Neon sky"), Lines{"Neon sky"}) << "it fits on one line";
    EXPECT_EQ(TileTitleLines("High contrast"), (Lines{"High", "contrast"}));
    EXPECT_EQ(TileTitleLines("Warm sand dune"), (Lines{"Warm sand", "dune"}));
    EXPECT_EQ(TileTitleLines("Kaleidoscopic"), Lines{"Kaleidoscopic"}) << "no space to split at";
}

struct Box {
    float left, bottom, right, top;
    Box(float l, float b, float r, float t) : left(l), bottom(b), right(r), top(t) {}
    explicit Box(const ViewObject& object) {
        auto c = object.GetWorldCorners();
        left = right = c[0].x;
        bottom = top = c[0].y;
        for (Point2 p : c) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    bool Inside(const Box& o) const {
        return left >= o.left - 0.5f && right <= o.right + 0.5f && bottom >= o.bottom - 0.5f &&
               top <= o.top + 0.5f;
    }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

class ThemePanelLayout : public ThemePanelTest, public ::testing::WithParamInterface<Point2> {};

// Eight themes, the most a collection holds: every tile, its price and the controls stay in
// the window and on the sheet, apart from each other, big enough for a finger and readable.
TEST_P(ThemePanelLayout, EightTilesAndTheControlsFitTheSheetInEveryWindow) {
    const Point2 window = GetParam();
    std::vector<ThemeLine> eight = Catalogue;
    for (const char* name : {"Six", "Seven", "Eight"}) eight.push_back({name, 1, 12, "#606060"});
    UseThemes(eight);
    UserProgress::Current().SetCoins(10000);  // so the buy control shows too
    Start(window);
    Open();
    TapTile("Dear");

    const Box windowBox{0.0f, 0.0f, window.x, window.y};
    const Box sheet{*Find(main_scene::ThemeSheet)};
    EXPECT_TRUE(sheet.left >= -0.5f && sheet.right <= window.x + 0.5f && sheet.bottom <= 0.5f &&
                sheet.top <= window.y);
    EXPECT_GE(Box(*Find(main_scene::Restart)).bottom, sheet.top) << "the bar stays in view";
    const float finger = std::min(window.x, window.y) / 22.0f;
    std::vector<Box> placed;
    size_t tiles = 0;
    for (const Ref<ThemePreview>& preview : Panel().previews) {
        if (!preview->Object().ActiveInHierarchy()) continue;
        ++tiles;
        const Box tile{preview->button->Object()};
        EXPECT_TRUE(tile.Inside(sheet)) << preview->Theme()->name;
        EXPECT_TRUE(tile.Inside(windowBox)) << preview->Theme()->name;
        EXPECT_GE(tile.right - tile.left, finger);
        EXPECT_GE(tile.top - tile.bottom, finger);
        EXPECT_TRUE(Box(preview->price->Object()).Inside(tile));
        for (const Box& other : placed) EXPECT_FALSE(tile.Overlaps(other));
        placed.push_back(tile);
    }
    EXPECT_EQ(tiles, 8u);
    std::vector<Box> controls;
    for (const char* name : {main_scene::ThemePrice, main_scene::ThemeWatchAds,
                             main_scene::ThemeBuy, main_scene::CloseThemes}) {
        ViewObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        const Box box{*object};
        EXPECT_TRUE(box.Inside(sheet)) << name;
        EXPECT_GE(box.top - box.bottom, finger) << name;
        for (const Box& tile : placed) EXPECT_FALSE(box.Overlaps(tile)) << name;
        for (const Box& other : controls) EXPECT_FALSE(box.Overlaps(other)) << name;
        controls.push_back(box);
    }
    // At 540 × 960 no text on the sheet is set below 20 pixels.
    if (window.x >= 540.0f && window.y >= 960.0f) {
        const float scale = driver->GetEngine().CanvasScale();
        std::vector<Text*> texts;
        Find(main_scene::ThemeSheet)->GetComponentsInChildren(texts);
        for (Text* text : texts) EXPECT_GE(text->fontSize * scale, 20.0f) << text->text;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ThemePanelLayout,
                         ::testing::Values(Point2{540, 960}, Point2{1080, 1920}, Point2{540, 1170},
                                           Point2{1280, 720}, Point2{360, 640}, Point2{1024, 768}),
                         testing::WindowName);

}  // namespace
}  // namespace quorvel
