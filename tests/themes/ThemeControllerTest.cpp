/*
 * Drives the theme registry over collections written to a scoped assets folder, and the components
 * that put a theme's colours on graphics, the background and the camera. Control enters through
 * the user progress: choosing a game id makes a live registry load that mode's collection, take
 * the stored theme or else the first one, and announce it to its subscribers, painters included.
 * Progress, registry and preference store are reached through static calls, so a test that plays a
 * second start has to reset them itself. The tests named SetThemeColor need no registry and hand a
 * theme built in memory straight to UpdateColor.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ThemeFiles.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "themes/SetCameraColor.h"
#include "themes/SetThemeBackground.h"
#include "themes/SetThemeColor.h"
#include "themes/ThemeController.h"

namespace quorvel {
namespace {

using testing::Json;
using testing::ThemeJson;

// Turns the byte handed to ThemeJson into the colour channel the loaded theme holds: 0x10 is 16,
// and 16 / 255 is about 0.063.
float Shade(int value) {
    return value / 255.0f;
}

// Two modes that share one theme name, each with its own colours (told apart by background).
struct ThemeRegistryTest : ::testing::Test {
    testing::ScopedAssets assets;
    testing::ScopedProgressStore store;
    // Filled by the sink that SetUp installs, with messages of level Error only, so a warning does
    // not disturb the counts.
    std::vector<std::string> errors;

    void SetUp() override {
        // The order counts, since tests pick themes by index and the first one is the default.
        // "Shared" stands at index 2 here and at index 1 in Beta.
        assets.WriteCollection("Alpha",
                               Json::array({ThemeJson("A1", 0, 0x10), ThemeJson("A2", 100, 0x20),
                                            ThemeJson("Shared", 50, 0x30)}));
        assets.WriteCollection("Beta",
                               Json::array({ThemeJson("B1", 0, 0x50), ThemeJson("Shared", 30, 0x60),
                                            ThemeJson("B2", 0, 0x70)}));
        // The message arrives as a view, so it is copied into a string that outlives the call.
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    static UserProgress& Progress() { return UserProgress::Current(); }

    // Gives a mode a state that names its theme; an empty name stands for a state in which no
    // theme was chosen. Tests that want the name honoured call this before they choose the mode,
    // because the lookup happens when the collection loads.
    static void RegisterState(const std::string& id, const std::string& themeId) {
        auto state = std::make_shared<GameState>();
        state->SetThemeId(themeId);
        Progress().SetGameState(id, state);
    }
};

TEST_F(ThemeRegistryTest, LoadsTheCurrentModesCollectionAndItsStoredTheme) {
    struct Case {
        const char* what;
        std::optional<std::string> storedTheme;  // none: the mode has no state yet
        const char* expected;
    };
    // A stored name counts only if Alpha's own collection holds it. "B2" is a real theme, but of
    // Beta, so Alpha falls back to A1 just as it does for "Gone".
    const Case cases[] = {
        {"first play, no state", std::nullopt, "A1"},
        {"state without a theme", "", "A1"},
        {"stored theme", "A2", "A2"},
        {"stored name no longer in the collection", "Gone", "A1"},
        {"a name of the other mode only", "B2", "A1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case is a first start of its own. Without the fresh store the state registered by
        // an earlier case could come back and decide the theme, and without the registry's reset
        // the collection would not be loaded anew.
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        PrefStore::Install(std::make_unique<MemoryPrefStore>());
        if (test.storedTheme) RegisterState("Alpha", *test.storedTheme);
        Progress().SetCurrentGameId("Alpha");

        // The mode is already chosen when the registry is first asked for, so this covers loading
        // at creation; the switching test covers loading on a change.
        ThemeController& registry = ThemeController::Instance();
        ASSERT_NE(registry.CurrentTheme(), nullptr);
        EXPECT_EQ(registry.CurrentTheme()->name, test.expected);
        ASSERT_EQ(registry.GetThemes().size(), 3u);
        EXPECT_EQ(registry.GetThemes()[0]->name, "A1");
    }
}

TEST_F(ThemeRegistryTest, SwitchingModesLoadsThatModesThemeAndRepaintsOnce) {
    RegisterState("Beta", "B2");
    Progress().SetCurrentGameId("Alpha");
    ThemeController& registry = ThemeController::Instance();
    std::vector<std::string> announced;
    // Subscribed once Alpha is in force, so Alpha's own first load is not in the list.
    Subscription listener = registry.ThemeChanged.Subscribe(
        [&](const ThemePreset& theme) { announced.push_back(theme.name); });

    Progress().SetCurrentGameId("Beta");
    // B2 is Beta's third theme, so it can only come from the stored state; the default would have
    // been B1. One entry means one repaint for the whole switch.
    EXPECT_EQ(announced, std::vector<std::string>{"B2"});
    EXPECT_EQ(registry.CurrentTheme()->name, "B2");
    EXPECT_EQ(registry.GetThemes()[0]->name, "B1");

    // Setting the same mode again is no switch.
    Progress().SetCurrentGameId("Beta");
    EXPECT_EQ(announced.size(), 1u);

    Progress().SetCurrentGameId("Alpha");
    // Alpha has no state here, so the way back ends at its first theme, A1.
    EXPECT_EQ(announced, (std::vector<std::string>{"B2", "A1"}));
}

TEST_F(ThemeRegistryTest, StoringThemesCoinsOrPurchasesDoesNotReload) {
    RegisterState("Alpha", "");
    Progress().SetCurrentGameId("Alpha");
    ThemeController& registry = ThemeController::Instance();
    // Holds the loaded theme objects themselves, so that the comparison at the end is one of
    // pointers: a reload would give equal names but other objects.
    const auto loaded = registry.GetThemes();
    int changes = 0;
    Subscription listener = registry.ThemeChanged.Subscribe([&](const ThemePreset&) { ++changes; });
    // A reload would now fail: the file is gone.
    assets.Write("ThemesCollectionAlpha", "not json");

    // Each of these four calls touches the progress or the registry without changing the mode, and
    // the registry must tell them from a switch.
    Progress().SetCoins(40);
    registry.SaveCurrentTheme();
    registry.OnThemePurchased(*loaded[2]);
    Progress().SetItemPurchaseProgress("A2", 1);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(registry.GetThemes(), loaded) << "the same theme objects, not a new load";
}

TEST_F(ThemeRegistryTest, SetCurrentThemeAnnouncesEveryAssignmentAndIgnoresNull) {
    Progress().SetCurrentGameId("Alpha");
    ThemeController& registry = ThemeController::Instance();
    int changes = 0;
    Subscription listener = registry.ThemeChanged.Subscribe([&](const ThemePreset&) { ++changes; });
    // Assigning the theme already in force still announces, which makes one; A2 makes two; null
    // neither announces nor replaces A2.
    registry.SetCurrentTheme(registry.CurrentTheme());
    registry.SetCurrentTheme(registry.GetThemes()[1]);
    registry.SetCurrentTheme(nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(registry.CurrentTheme()->name, "A2");
}

TEST_F(ThemeRegistryTest, GetThemesIsACopy) {
    Progress().SetCurrentGameId("Alpha");
    // Emptying the returned list must leave the registry's own three themes in place, so a caller
    // may change what it gets.
    auto themes = ThemeController::Instance().GetThemes();
    themes.clear();
    EXPECT_EQ(ThemeController::Instance().GetThemes().size(), 3u);
}

TEST_F(ThemeRegistryTest, OnePurchaseUnlocksTheNameInEveryMode) {
    RegisterState("Alpha", "");
    Progress().SetCurrentGameId("Alpha");
    ThemeController& registry = ThemeController::Instance();
    std::vector<std::string> purchased;
    Subscription listener = registry.ThemePurchased.Subscribe(
        [&](const ThemePreset& theme) { purchased.push_back(theme.name); });
    // Kept across the switch to Beta, so that both "Shared" objects are alive when their pointers
    // are compared below.
    const auto alphaShared = registry.GetThemes()[2];
    EXPECT_FALSE(registry.IsThemePurchased(*alphaShared));

    registry.OnThemePurchased(*alphaShared);
    EXPECT_EQ(purchased, std::vector<std::string>{"Shared"});
    EXPECT_TRUE(Progress().IsItemPurchased("Shared"));

    Progress().SetCurrentGameId("Beta");
    const auto betaShared = registry.GetThemes()[1];
    ASSERT_EQ(betaShared->name, "Shared");
    EXPECT_NE(betaShared, alphaShared);
    // Purchases are looked up by theme name, so Beta's separate object counts as bought although
    // only Alpha's was paid for.
    EXPECT_TRUE(registry.IsThemePurchased(*betaShared));
    // B2 is the counter-check: the purchase unlocked one name, not the whole of Beta.
    EXPECT_FALSE(registry.IsThemePurchased(*registry.GetThemes()[2]));
}

TEST_F(ThemeRegistryTest, SavedThemeComesBackAfterARestart) {
    RegisterState("Alpha", "");
    Progress().SetCurrentGameId("Alpha");
    ThemeController& registry = ThemeController::Instance();
    registry.SetCurrentTheme(registry.GetThemes()[1]);
    registry.SaveCurrentTheme();
    EXPECT_EQ(Progress().CurrentThemeId(), "A2");

    // A new process: nothing in memory, only the store.
    testing::ResetUserProgress();
    // The registry has to go as well as the progress. Left alive, it would answer A2 from memory
    // and prove nothing about the store. No mode is chosen afterwards either, so the game id must
    // also come back from the store.
    ThemeController::ResetForTests();
    EXPECT_EQ(ThemeController::Instance().CurrentTheme()->name, "A2");
}

TEST_F(ThemeRegistryTest, NoModeYetMeansNoThemeUntilOneIsChosen) {
    // Created before any mode is chosen, the registry must be usable while empty and still follow
    // the first choice made later.
    ThemeController& registry = ThemeController::Instance();
    EXPECT_EQ(registry.CurrentTheme(), nullptr);
    EXPECT_TRUE(registry.GetThemes().empty());
    registry.SaveCurrentTheme();  // nothing in force: nothing stored
    EXPECT_TRUE(errors.empty());

    Progress().SetCurrentGameId("Beta");
    ASSERT_NE(registry.CurrentTheme(), nullptr);
    EXPECT_EQ(registry.CurrentTheme()->name, "B1");
}

TEST_F(ThemeRegistryTest, ModeWithoutCollectionIsAContentErrorRaisedOnce) {
    Progress().SetCurrentGameId("Alpha");
    ThemeController& registry = ThemeController::Instance();
    try {
        // The registry loads inside the progress's change notification, so its error travels out
        // through SetCurrentGameId to whoever chose the mode.
        Progress().SetCurrentGameId("Gamma");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Themes/ThemesCollectionGamma"), std::string::npos)
            << error.what();
    }
    // The registry keeps what it had and does not fail again on every later change.
    EXPECT_EQ(registry.CurrentTheme()->name, "A1");
    // Coins change the progress once more; if the registry tried Gamma's load again on that, the
    // error would come out of SetCoins.
    EXPECT_NO_THROW(Progress().SetCoins(3));
}

TEST_F(ThemeRegistryTest, ACollectionOfMoreThanEightIsReportedOnceAndItsFirstEightServe) {
    Json many = Json::array();
    for (const char* name : {"G0", "G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9"})
        many.push_back(ThemeJson(name));
    // Written before Gamma is chosen, since a mode without its file is a content error.
    assets.WriteCollection("Gamma", many);
    Progress().SetCurrentGameId("Gamma");
    ThemeController& registry = ThemeController::Instance();
    // Of the ten themes G0 to G7 are kept and G8 and G9 dropped; being over the limit is logged,
    // not thrown.
    EXPECT_EQ(registry.GetThemes().size(), 8u);
    EXPECT_EQ(registry.CurrentTheme()->name, "G0");
    // Back and forth through the carousel: still one report.
    Progress().SetCurrentGameId("Alpha");
    Progress().SetCurrentGameId("Gamma");
    EXPECT_EQ(registry.GetThemes().size(), 8u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ThemesCollectionGamma.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("holds 10 themes"), std::string::npos) << errors[0];
}

TEST_F(ThemeRegistryTest, ModeIdThatIsNoPlainNameNeverBecomesAPath) {
    for (const char* id : {"../Themes/ThemesCollectionAlpha", "Beta/../Alpha", "Al pha"}) {
        SCOPED_TRACE(id);
        // Also keeps the throw where it is expected: with no registry alive, SetCurrentGameId has
        // nobody to load for, and the error comes only from Instance() inside the try block.
        testing::ResetUserProgress();
        ThemeController::ResetForTests();
        Progress().SetCurrentGameId(id);
        try {
            ThemeController::Instance();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("not a plain name"), std::string::npos)
                << error.what();
        }
    }
}

// --- Painters ---

ThemePreset PaintTheme() {
    ThemePreset theme;
    theme.name = "Paint";
    // The lists hold three, two and one colours, all different, so a wrong list or a wrongly
    // clamped index shows up as a wrong colour.
    theme.labelColors = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}};
    theme.spriteColors = {{0, 0.1f, 0, 1}, {0, 0.2f, 0, 1}};
    theme.buttonColors = {{0, 0, 0.1f, 1}};
    theme.emptyColor = {0.5f, 0.5f, 0.5f, 1};
    theme.fieldColor = {0.6f, 0.6f, 0.6f, 1};
    // The one colour here whose alpha is not 1, which shows whether a painter takes the theme's
    // alpha or leaves the graphic's.
    theme.text = {0.7f, 0.7f, 0.7f, 0.25f};
    theme.backgroundColor = {0.8f, 0.8f, 0.8f, 1};
    theme.backgroundSprite = "bg_pattern";
    return theme;
}

// Builds an object with a Text and a painter beside it, and returns the painter. The builder must
// have run by the time Instantiate returns, as it is what fills the pointer dereferenced at the
// end.
SetThemeColor& MakeColorPainter(ColorType type, int index, bool setAlpha, float alpha = 1.0f) {
    SetThemeColor* painter = nullptr;
    Instantiate({"Painted", {}, [&](ViewObject& root) {
                     root.AddComponent<Text>().color.a = alpha;
                     painter = &root.AddComponent<SetThemeColor>();
                     painter->colorType = type;
                     painter->index = index;
                     painter->setAlpha = setAlpha;
                 }});
    return *painter;
}

// Reads the colour back from the Text on the painter's own object, the graphic it paints.
const ColorRgba& PaintedColor(const SetThemeColor& painter) {
    return painter.Object().GetComponent<Text>()->color;
}

TEST(SetThemeColor, PicksTheColourOfItsTypeWithTheIndexClamped) {
    HeadlessDriver driver;
    const ThemePreset theme = PaintTheme();
    struct Case {
        ColorType type;
        int index;
        ColorRgba expected;
    };
    // Label has three colours, so index 12 becomes 2 and -4 becomes 0; Sprite has two, so 2
    // becomes 1. Text is a single colour and ignores its index of 5.
    const Case cases[] = {
        {ColorType::Text, 5, theme.text},
        {ColorType::Background, 0, theme.backgroundColor},
        {ColorType::Field, 0, theme.fieldColor},
        {ColorType::Empty, 0, theme.emptyColor},
        {ColorType::Label, 1, theme.labelColors[1]},
        {ColorType::Label, 12, theme.labelColors[2]},
        {ColorType::Label, -4, theme.labelColors[0]},
        {ColorType::Sprite, 1, theme.spriteColors[1]},
        {ColorType::Sprite, 2, theme.spriteColors[1]},
        {ColorType::Button, 3, theme.buttonColors[0]},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << static_cast<int>(test.type) << " index " << test.index);
        // With setAlpha on, the whole colour is comparable, including the text's alpha of 0.25.
        SetThemeColor& painter = MakeColorPainter(test.type, test.index, true);
        painter.UpdateColor(theme);
        EXPECT_EQ(PaintedColor(painter), test.expected);
    }
}

TEST(SetThemeColor, WithoutSetAlphaTheGraphicKeepsItsTransparency) {
    HeadlessDriver driver;
    ThemePreset theme = PaintTheme();
    SetThemeColor& painter = MakeColorPainter(ColorType::Field, 0, false, 0.5f);
    painter.UpdateColor(theme);
    EXPECT_EQ(PaintedColor(painter), (ColorRgba{0.6f, 0.6f, 0.6f, 0.5f}));
    // A second paint shows that the 0.5 survives repeated painting, although both field colours
    // carry an alpha of 1.
    theme.fieldColor = {0.1f, 0.2f, 0.3f, 1.0f};
    painter.UpdateColor(theme);
    EXPECT_EQ(PaintedColor(painter), (ColorRgba{0.1f, 0.2f, 0.3f, 0.5f}));

    SetThemeColor& withAlpha = MakeColorPainter(ColorType::Text, 0, true, 1.0f);
    withAlpha.UpdateColor(theme);
    EXPECT_EQ(PaintedColor(withAlpha).a, 0.25f);
}

TEST(SetThemeColor, ColourTypeOutsideTheEnumerationThrows) {
    HeadlessDriver driver;
    for (int bad : {7, -1, 100}) {
        SCOPED_TRACE(bad);
        SetThemeColor& painter = MakeColorPainter(static_cast<ColorType>(bad), 0, true, 0.5f);
        EXPECT_THROW(painter.UpdateColor(PaintTheme()), std::out_of_range);
        // The theme's alphas are 1 or 0.25, so a remaining 0.5 means the throw came before
        // anything was written.
        EXPECT_EQ(PaintedColor(painter).a, 0.5f) << "left unpainted";
    }
}

TEST_F(ThemeRegistryTest, PaintersPaintAtTheirFirstFrameAndOnEveryChangeUntilDestroyed) {
    Progress().SetCurrentGameId("Alpha");
    HeadlessDriver driver;
    SetThemeColor* color = nullptr;
    SetThemeBackground* background = nullptr;
    ViewObject& root = Instantiate({"Screen", {}, [&](ViewObject& r) {
                                        ViewObject& bg = r.CreateChild("Background");
                                        bg.AddComponent<Image>();
                                        background = &bg.AddComponent<SetThemeBackground>();
                                        ViewObject& label = r.CreateChild("Label");
                                        label.AddComponent<Text>();
                                        color = &label.AddComponent<SetThemeColor>();
                                        color->colorType = ColorType::Background;
                                        r.AddComponent<SetCameraColor>();
                                    }});
    ThemeController& registry = ThemeController::Instance();
    // Taken before the first frame: the three painters exist but have not subscribed yet, which
    // the count after the tick shows.
    const size_t before = registry.ThemeChanged.ListenerCount();
    driver.Tick();
    EXPECT_EQ(registry.ThemeChanged.ListenerCount(), before + 3);
    // This reference and the pointers above are valid only until the root is destroyed below.
    Image& image = *background->image;
    EXPECT_EQ(image.sprite, "bg_pattern");
    EXPECT_FLOAT_EQ(image.color.r, Shade(0x10));
    EXPECT_FLOAT_EQ(color->Object().GetComponent<Text>()->color.r, Shade(0x10));
    EXPECT_FLOAT_EQ(Engine::Current().clearColor.g, Shade(0x10));

    // No tick follows the switch: the announcement itself repaints all three before
    // SetCurrentGameId returns.
    Progress().SetCurrentGameId("Beta");
    EXPECT_FLOAT_EQ(image.color.r, Shade(0x50));
    EXPECT_FLOAT_EQ(color->Object().GetComponent<Text>()->color.r, Shade(0x50));
    EXPECT_FLOAT_EQ(Engine::Current().clearColor.g, Shade(0x50));

    ViewObject::DestroyImmediate(root);
    // Destroying the root must end the three subscriptions at once, or the next announcement would
    // call into destroyed components.
    EXPECT_EQ(registry.ThemeChanged.ListenerCount(), before);
    registry.SetCurrentTheme(registry.GetThemes()[2]);  // must not reach the freed painters
}

TEST_F(ThemeRegistryTest, APainterMadeWhileAThemeIsInForcePaintsBeforeItsFirstFrame) {
    Progress().SetCurrentGameId("Alpha");
    HeadlessDriver driver;
    // Called only to bring the registry into being; a painter does not create it at this stage, as
    // the next test shows.
    ThemeController::Instance();
    ViewObject& cell = Instantiate({"Cell", {}, [](ViewObject& r) {
                                        r.AddComponent<Image>();
                                        // The type is assigned after AddComponent has returned, so
                                        // the early paint has to come later than that to use it.
                                        r.AddComponent<SetThemeColor>().colorType =
                                            ColorType::Background;
                                    }});
    // Not a single frame has run: the first picture of the cell is already in theme colours.
    EXPECT_FLOAT_EQ(cell.GetComponent<Image>()->color.r, Shade(0x10));
}

TEST_F(ThemeRegistryTest, APainterNeverCreatesTheRegistryBeforeItsFirstFrame) {
    HeadlessDriver driver;
    Instantiate({"Cell", {}, [](ViewObject& r) {
                     r.AddComponent<Image>();
                     r.AddComponent<SetThemeColor>();
                 }});
    // Existing() reports the registry without creating it, so asking does not spoil the answer.
    EXPECT_EQ(ThemeController::Existing(), nullptr);
}

}  // namespace
}  // namespace quorvel
