/*
 * Drives the house advertising service in a headless engine and checks both the callbacks it sends
 * and the views it puts in the scene. The fixture installs the service with known timings, a
 * recorder as its listener and a full-screen game button beneath. The tests advance simulated time
 * until placements are ready, ask for a card or banner, then read the recorder and find the views
 * by name. The answer to a show request comes with a later frame, so a tick stands between the
 * request and its callbacks. The settings tests at the end need no service and read records
 * through Resources.
 */
#include "services/HouseAdvertisingService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "AdsTestSupport.h"
#include "TestSupport.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/PlacementId.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"

#include <nlohmann/json.hpp>

namespace quorvel {
namespace {

using testing::AdsRecorder;
using testing::CenterOf;
using ::testing::ElementsAre;

// The waits in the tests are computed from these values, but the expected texts "Reward in 8" and
// "Close in 5" spell them out, so a change here must be carried into those strings.
constexpr float ReadyDelay = 1.5f;
constexpr float InterstitialCountdown = 5.0f;
constexpr float RewardedSeconds = 8.0f;

HouseAdsSettings TestSettings() {
    HouseAdsSettings settings;
    settings.readyDelaySeconds = ReadyDelay;
    settings.interstitialCountdownSeconds = InterstitialCountdown;
    settings.rewardedSeconds = RewardedSeconds;
    settings.bannerHeight = 150.0f;
    // The banner test expects the text "Try Dice Merge", which rests on this first title.
    settings.cards = {{"Dice Merge", "Drop dice\nMerge them", "dice6", "", ""},
                      {"Rings", "Nest rings", "", "", ""}};
    return settings;
}

class HouseAdsTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves into Install, so ads doesn't own the service
    // and is valid only while that service stays installed. The recorder is added before any
    // Initialize call, so no ready callback can be missed.
    HouseAdsTest() {
        auto service = std::make_unique<HouseAdvertisingService>(TestSettings());
        ads = service.get();
        AdvertisingService::Install(std::move(service));
        ads->AddListener(recorder);
        // A game button covering the whole screen, to see what reaches the game.
        ViewObject& game = driver.GetEngine().Canvas().CreateChild("Game", LayoutRect::Stretch());
        game.AddComponent<Image>();
        // The subscription is kept in a member so that taps are counted for the whole test. A
        // count above zero means that a tap went through a card.
        gameClick = game.AddComponent<Button>().onClick.Subscribe([this] { ++gameTaps; });
    }
    // This body runs before the members are destroyed, so the service is uninstalled while the
    // recorder and the driver's scene still exist.
    ~HouseAdsTest() override { AdvertisingService::Install(nullptr); }

    // Leaves the known placements ready and the log empty, so a test lists only the callbacks it
    // causes itself. The extra 0.1 steps clear of the boundary: 1.6 seconds pass against a delay
    // of 1.5.
    void InitializeAndWait() {
        ads->Initialize("house", false, false);
        driver.RunSeconds(ReadyDelay + 0.1);
        recorder.calls.clear();
    }

    // Searches the scene at each call, so the answer stays right after a reload; null means that
    // no card is up. Close and Countdown dereference the result unchecked and may be used only
    // while a card is showing.
    ViewObject* Card() { return Scene::Find(AdsCardView::CardName); }
    ViewObject& Close() { return *Card()->FindChild(AdsCardView::CloseName); }
    std::string Countdown() {
        return Card()->FindChild(AdsCardView::CountdownName)->GetComponent<Text>()->text;
    }

    // Members are destroyed in reverse order: the click subscription goes before the driver that
    // holds the button, and the driver goes last.
    HeadlessDriver driver;
    AdsRecorder recorder;
    HouseAdvertisingService* ads = nullptr;
    Subscription gameClick;
    int gameTaps = 0;
};

TEST_F(HouseAdsTest, PlacementsBecomeReadyAfterTheDelayInUnscaledTime) {
    driver.GetEngine().HoldTime("test",
                                true);  // a locked mode: rewarded cards are watched exactly then
    ads->Initialize("house", false, false);
    EXPECT_TRUE(recorder.calls.empty());
    // 1.4 seconds pass here and 0.2 below, so the 1.5 second delay ends between the two groups of
    // checks although the game's time is held.
    driver.RunSeconds(ReadyDelay - 0.1);
    EXPECT_FALSE(ads->IsReady(PlacementId::RewardedVideo));
    EXPECT_TRUE(recorder.calls.empty());

    driver.RunSeconds(0.2);
    for (const char* id : {PlacementId::Video, PlacementId::RewardedVideo, PlacementId::Banner}) {
        EXPECT_TRUE(ads->IsReady(id)) << id;
        EXPECT_EQ(recorder.Count(std::string("ready ") + id), 1u) << id;
    }
    EXPECT_FALSE(ads->IsReady("Unknown_Placement"));
    // Twice the delay passes again. A service that kept reloading ready placements would add calls
    // to the three already logged.
    driver.RunSeconds(3.0);
    EXPECT_EQ(recorder.calls.size(), 3u) << "a ready placement is announced once";
}

// The cases share one service and run in this order on purpose: the first needs a service that was
// never initialised. With one tick per case the loading delay doesn't run out, so no ready
// callback joins the two expected calls.
TEST_F(HouseAdsTest, ShowingWhatIsNotReadyReportsAnErrorAndAFailedFinish) {
    struct Case {
        const char* name;
        std::string placement;
        bool initialize;
    };
    for (const Case& c :
         {Case{"before initialisation", PlacementId::RewardedVideo, false},
          Case{"while loading", PlacementId::Video, true}, Case{"unknown placement", "Nope", true},
          Case{"banner as full screen", PlacementId::Banner, true}}) {
        SCOPED_TRACE(c.name);
        recorder.calls.clear();
        if (c.initialize) ads->Initialize("house", false, false);
        ads->Show(c.placement);
        EXPECT_TRUE(recorder.calls.empty()) << "never from inside the call";
        driver.Tick();
        ASSERT_EQ(recorder.calls.size(), 2u);
        EXPECT_THAT(recorder.calls[0].text, ::testing::StartsWith("error "));
        // The number closing a finish text is the outcome: 0 for failed, 1 for skipped, 2 for
        // finished.
        EXPECT_EQ(recorder.calls[1].text, "finish " + c.placement + " 0");
        EXPECT_EQ(Card(), nullptr);
    }
}

TEST_F(HouseAdsTest, RewardedClosedEarlyIsSkippedAndLoadsAgain) {
    InitializeAndWait();
    ads->Show(PlacementId::RewardedVideo);
    // The placement stops being ready inside Show itself, a tick before the start callback
    // arrives.
    EXPECT_FALSE(ads->IsReady(PlacementId::RewardedVideo));
    driver.Tick();
    EXPECT_THAT(recorder.Texts(), ElementsAre("start Rewarded_Android"));
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Countdown(), "Reward in 8");

    // Six of the eight seconds pass, which leaves the 2 in the text and a card that hasn't earned
    // its reward.
    driver.RunSeconds(RewardedSeconds - 2.0);
    EXPECT_EQ(Countdown(), "Reward in 2");
    ASSERT_TRUE(Close().ActiveInHierarchy()) << "a rewarded card can be closed at any time";
    driver.Tap(CenterOf(Close()));
    EXPECT_THAT(recorder.Texts(),
                ElementsAre("start Rewarded_Android", "finish Rewarded_Android 1"));
    // The finish callback is already there after the tap, while the card's removal is checked a
    // frame later.
    driver.Tick();
    EXPECT_EQ(Card(), nullptr);

    // A shown placement isn't ready again at once: it goes through the full delay, here 1.6
    // seconds of waiting, and announces itself a second time.
    EXPECT_FALSE(ads->IsReady(PlacementId::RewardedVideo));
    driver.RunSeconds(ReadyDelay + 0.1);
    EXPECT_TRUE(ads->IsReady(PlacementId::RewardedVideo));
    EXPECT_EQ(recorder.calls.back().text, "ready Rewarded_Android");
    EXPECT_EQ(gameTaps, 0);
}

TEST_F(HouseAdsTest, RewardedWatchedToTheEndIsFinished) {
    InitializeAndWait();
    // With the game's time held, the countdown can reach its end only if it doesn't depend on
    // scaled time.
    driver.GetEngine().HoldTime("test", true);
    ads->Show(PlacementId::RewardedVideo);
    // At 8.1 seconds the reward is earned but the log still holds just the start. The finish comes
    // from the tap, now with outcome 2 instead of 1.
    driver.RunSeconds(RewardedSeconds + 0.1);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_THAT(recorder.Texts(), ElementsAre("start Rewarded_Android")) << "the player closes it";
    driver.Tap(CenterOf(Close()));
    EXPECT_THAT(recorder.Texts(),
                ElementsAre("start Rewarded_Android", "finish Rewarded_Android 2"));
}

TEST_F(HouseAdsTest, InterstitialClosesOnlyAfterItsCountdown) {
    InitializeAndWait();
    ads->Show(PlacementId::Video);
    driver.Tick();
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(Close().ActiveInHierarchy());
    EXPECT_EQ(Countdown(), "Close in 5");
    // The button is still inactive, but its place is already laid out. Keeping the point lets the
    // same spot be tapped before and after the countdown.
    Point2 closeAt = CenterOf(Close());

    // At about 4.5 of 5 seconds the tap must neither close the card nor report a finish. The 0.6
    // seconds further down bring the total past 5, and the same tap then closes it.
    driver.RunSeconds(InterstitialCountdown - 0.5);
    driver.Tap(closeAt);
    EXPECT_NE(Card(), nullptr);
    EXPECT_THAT(recorder.Texts(), ElementsAre("start Interstitial_Android"));

    driver.RunSeconds(0.6);
    EXPECT_TRUE(Close().ActiveInHierarchy());
    EXPECT_EQ(Countdown(), "");
    driver.Tap(closeAt);
    EXPECT_THAT(recorder.Texts(),
                ElementsAre("start Interstitial_Android", "finish Interstitial_Android 2"));
    EXPECT_EQ(gameTaps, 0) << "the card keeps taps off the game";
}

TEST_F(HouseAdsTest, OneFullScreenShowingAtATime) {
    InitializeAndWait();
    ads->Show(PlacementId::Video);
    // The first Show claims the full screen at once, before its start callback, so a loaded
    // rewarded placement stops counting as ready.
    EXPECT_FALSE(ads->IsReady(PlacementId::RewardedVideo));
    ads->Show(PlacementId::RewardedVideo);
    driver.Tick();
    // The callbacks keep the order of the calls: the accepted card starts first, then the refused
    // one gives its error and failed finish.
    EXPECT_THAT(recorder.Texts(),
                ElementsAre("start Interstitial_Android", ::testing::StartsWith("error "),
                            "finish Rewarded_Android 0"));
    EXPECT_TRUE(ads->IsReady(PlacementId::Banner)) << "the banner is not full screen";
}

TEST_F(HouseAdsTest, CallbacksArriveOnTheMainThreadFromTheFrame) {
    std::thread::id main = std::this_thread::get_id();
    ads->Initialize("house", false, false);
    driver.RunSeconds(ReadyDelay + 0.1);
    // The frame number is read before the requests. One tick follows, so their callbacks must
    // carry exactly this number plus one.
    long before = Time::FrameCount();
    ads->Show(PlacementId::RewardedVideo);
    // An unknown placement is added so that the failure path is checked for its frame as well as
    // the successful one.
    ads->Show("Nope");
    // Taken after both requests, so the loop looks only at what the tick delivered and passes over
    // the ready callbacks logged earlier.
    size_t afterCalls = recorder.calls.size();
    driver.Tick();
    EXPECT_GT(recorder.calls.size(), afterCalls);
    for (size_t i = afterCalls; i < recorder.calls.size(); ++i)
        EXPECT_EQ(recorder.calls[i].frame, before + 1) << recorder.calls[i].text;
    for (auto& call : recorder.calls) EXPECT_EQ(call.thread, main) << call.text;
}

TEST_F(HouseAdsTest, EveryListenerHearsEveryCallback) {
    AdsRecorder second;
    ads->AddListener(second);
    InitializeAndWait();
    // InitializeAndWait empties only the fixture's recorder, so the ready callbacks heard by this
    // one are dropped separately to keep both logs comparable.
    second.calls.clear();
    ads->Show(PlacementId::Video);
    driver.RunSeconds(InterstitialCountdown + 0.1);
    driver.Tap(CenterOf(Close()));
    EXPECT_EQ(second.Texts(), recorder.Texts());
    EXPECT_EQ(second.calls.size(), 2u);
    // The second recorder is a local and dies before the fixture uninstalls the service, so it has
    // to be removed here. The failed request that follows adds an error and a finish to the first
    // log, 2 + 2 = 4, and nothing to this one.
    ads->RemoveListener(second);
    ads->Show("Nope");
    driver.Tick();
    EXPECT_EQ(second.calls.size(), 2u);
    EXPECT_EQ(recorder.calls.size(), 4u);
}

TEST_F(HouseAdsTest, BannerIsAStripAtTheSetEdgeUnderAnyCard) {
    ads->ShowBanner(PlacementId::Banner);
    driver.Tick();
    // A banner that isn't ready gives a single error and no finish callback, unlike a full-screen
    // request, which gives both.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_THAT(recorder.calls[0].text, ::testing::StartsWith("error ")) << "not ready yet";
    EXPECT_EQ(Scene::Find(HouseAdvertisingService::BannerName), nullptr);

    InitializeAndWait();
    ads->SetBannerPosition(BannerPosition::TopCenter);
    ads->ShowBanner(PlacementId::Banner);
    ViewObject* banner = Scene::Find(HouseAdvertisingService::BannerName);
    ASSERT_NE(banner, nullptr);
    Point2 screen = driver.GetEngine().ScreenSize();
    float scale = driver.GetEngine().CanvasScale();
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards. The height
    // is set in canvas units, so 150 is multiplied by the canvas scale to compare it with screen
    // coordinates.
    auto corners = banner->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].x, screen.x);
    EXPECT_FLOAT_EQ(corners[2].y, screen.y);
    EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, 150.0f * scale);

    ads->SetBannerPosition(BannerPosition::BottomCenter);
    // Found by name again, so the check holds whether the strip was moved or built anew.
    banner = Scene::Find(HouseAdvertisingService::BannerName);
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->GetWorldCorners()[0].y, 0.0f);

    ads->Show(PlacementId::Video);
    driver.Tick();
    // Of two siblings the one with the higher index lies on top, so the card has to come after the
    // strip.
    EXPECT_LT(banner->SiblingIndex(), Card()->SiblingIndex());
    EXPECT_TRUE(ads->IsReady(PlacementId::Banner));
}

// A scene with a banner layer gives the strip its part of the window (the column beside the
// board in a wide one): the strip stands at that part's top, under the cards' layer, and says
// it is an advertisement.
TEST_F(HouseAdsTest, TheBannerStandsInTheScenesBannerLayerTaggedAsAnAdvertisement) {
    Engine& engine = driver.GetEngine();
    engine.SetSceneBuilder([&engine] {
        LayoutRect right = LayoutRect::Stretch();
        // Starting at half the width makes this layer the right half of the window, which is why
        // the strip's left corner is expected at screen.x * 0.5.
        right.anchorMin.x = 0.5f;
        ViewObject& banner = engine.Canvas().CreateChild("BannerLayer", right);
        engine.SetLayer(SceneLayer::Banner, banner);
        // This local ads is the layer, not the fixture's service. It is created after the banner
        // layer and therefore lies above it.
        ViewObject& ads = engine.Canvas().CreateChild("AdvertisingLayer", LayoutRect::Stretch());
        engine.SetLayer(SceneLayer::Advertising, ads);
    });
    // The builder runs only when a scene is loaded, so the layers must be registered by this call
    // before the service looks for a place for its views.
    engine.LoadScene();
    InitializeAndWait();
    ads->ShowBanner(PlacementId::Banner);
    ViewObject* banner = Scene::Find(HouseAdvertisingService::BannerName);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Parent(), &Scene::Layer(SceneLayer::Banner));
    const Point2 screen = engine.ScreenSize();
    const auto corners = banner->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, screen.x * 0.5f);
    EXPECT_FLOAT_EQ(corners[2].x, screen.x);
    EXPECT_FLOAT_EQ(corners[2].y, screen.y);
    EXPECT_EQ(
        banner->FindChild(HouseAdvertisingService::BannerMarkName)->GetComponent<Text>()->text,
        "Ad");
    EXPECT_EQ(banner->FindChild("AdsBannerText")->GetComponent<Text>()->text, "Try Dice Merge");

    ads->Show(PlacementId::Video);
    driver.Tick();
    // The ray goes through the middle of the strip, where card and strip overlap. A hit whose
    // parents include the card view shows that the card is on top.
    const ViewObject* hit = Raycast(engine.Canvas(), CenterOf(*banner));
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->GetComponentInParent<AdsCardView>(), nullptr) << "the card covers the strip";
}

TEST_F(HouseAdsTest, CardsLiveInTheAdvertisingLayerAboveWhatTheGameBuildsLater) {
    Engine& engine = driver.GetEngine();
    engine.SetSceneBuilder([&engine] {
        ViewObject& game = engine.Canvas().CreateChild("GameLayer", LayoutRect::Stretch());
        engine.SetLayer(SceneLayer::Game, game);
        ViewObject& ads = engine.Canvas().CreateChild("AdvertisingLayer", LayoutRect::Stretch());
        engine.SetLayer(SceneLayer::Advertising, ads);
    });
    engine.LoadScene();
    InitializeAndWait();
    ads->Show(PlacementId::Video);
    driver.Tick();
    // Built after the card, but in a lower layer.
    Scene::Layer(SceneLayer::Game)
        .CreateChild("Later", LayoutRect::Stretch())
        .AddComponent<Image>();
    driver.Tick();

    // This is the service's own container, which has to sit inside the scene's advertising layer
    // instead of directly on the canvas.
    ViewObject* layer = Scene::Find(HouseAdvertisingService::LayerName);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Parent(), &Scene::Layer(SceneLayer::Advertising));
    // The card and the later image both cover the middle of the screen, so the object hit there
    // tells which one is on top.
    ViewObject* hit = Raycast(engine.Canvas(), engine.ScreenSize() * 0.5f);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->Name(), "Later");
    EXPECT_NE(hit->GetComponentInParent<AdsCardView>(), nullptr);
}

TEST_F(HouseAdsTest, SceneReloadRebuildsBannerAndCardInProgress) {
    // The scene's own ads controller initialises the service each time the scene is built.
    driver.GetEngine().SetSceneBuilder([this] {
        ViewObject& game = driver.GetEngine().Canvas().CreateChild("Game", LayoutRect::Stretch());
        game.AddComponent<Image>();
        // Reloading runs this again while a card is showing, so a repeated Initialize must not
        // drop the banner or the card in progress.
        ads->Initialize("house", false, false);
    });
    driver.GetEngine().LoadScene();
    driver.RunSeconds(ReadyDelay + 0.1);
    ads->ShowBanner(PlacementId::Banner);
    ads->Show(PlacementId::RewardedVideo);
    // Three of the eight seconds are used up before the reload.
    driver.RunSeconds(3.0);
    recorder.calls.clear();

    driver.GetEngine().ReloadScene();
    driver.Tick();
    ASSERT_NE(Card(), nullptr);
    EXPECT_NE(Scene::Find(HouseAdvertisingService::BannerName), nullptr);
    driver.Tick();
    // Index plus one equal to the child count means that the layer is the last child, above the
    // game object the builder has just created again.
    EXPECT_EQ(Scene::Find(HouseAdvertisingService::LayerName)->SiblingIndex() + 1,
              driver.GetEngine().Canvas().ChildCount());

    // 8 - 3 + 0.1 gives 5.1 seconds, enough only if the first three still count. A countdown
    // started anew would have almost three seconds left.
    driver.RunSeconds(RewardedSeconds - 3.0 + 0.1);
    EXPECT_EQ(Countdown(), "Reward earned") << "the countdown goes on where it was";
    driver.Tap(CenterOf(Close()));
    EXPECT_EQ(recorder.calls.back().text, "finish Rewarded_Android 2");
}

TEST_F(HouseAdsTest, ReplacedServiceTakesItsViewsAlong) {
    InitializeAndWait();
    ads->ShowBanner(PlacementId::Banner);
    // No tick follows, so the service is removed with this request's callbacks still outstanding.
    ads->Show(PlacementId::Video);
    AdvertisingService::Install(nullptr);
    // The pointer doesn't own the service and mustn't be used once the service has been replaced.
    ads = nullptr;
    EXPECT_EQ(Scene::Find(HouseAdvertisingService::LayerName), nullptr);
    driver.RunSeconds(1.0);  // nothing calls into the old service
}

TEST(HouseAdsSettings, LoadsTheShippedRecord) {
    // The assets directory is state shared by the whole process, so the settings tests set it
    // themselves before they load anything.
    Resources::SetAssetsDirectory(QUORVEL_SOURCE_DIR "/assets");
    HouseAdsSettings settings = HouseAdsSettings::Load();
    EXPECT_FLOAT_EQ(settings.readyDelaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(settings.interstitialCountdownSeconds, 5.0f);
    EXPECT_FLOAT_EQ(settings.rewardedSeconds, 8.0f);
    EXPECT_FLOAT_EQ(settings.bannerHeight, 150.0f);
    ASSERT_GE(settings.cards.size(), 2u);
    for (auto& card : settings.cards) {
        EXPECT_FALSE(card.title.empty());
        EXPECT_FALSE(card.text.empty());
    }
}

// The hammer costs coins: its card says how many, the price the dice mode charges.
TEST(HouseAdsSettings, TheHammersCardQuotesTheHammersPrice) {
    Resources::SetAssetsDirectory(QUORVEL_SOURCE_DIR "/assets");
    const nlohmann::ordered_json* dice = Resources::LoadJson("templates/Merged");
    ASSERT_NE(dice, nullptr);
    // The whole phrase is built, not just the number: a price of 50 would give "for 50 coins".
    const std::string price =
        "for " + std::to_string(dice->at("hammer").at("price").get<int>()) + " coins";
    int cards = 0;
    for (const HouseAdCard& card : HouseAdsSettings::Load().cards) {
        if (card.sprite != "hammer") continue;
        ++cards;
        EXPECT_NE(card.text.find(price), std::string::npos) << card.text;
    }
    // Without this count the test would also pass if no card used the hammer sprite and the loop
    // had checked nothing.
    EXPECT_EQ(cards, 1);
}

TEST(HouseAdsSettings, MembersOfTheWrongTypeKeepTheirDefaults) {
    testing::TempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load reads it. The record mixes usable members with a text for a number, a colour name, a
    // numeric card text and a card that is no object.
    std::ofstream(dir / "ads.json") << R"({"readyDelaySeconds":"soon","rewardedSeconds":3,
        "cardColor":"blue","accentColor":"#102030","cards":[{"title":"T","text":7},5]})";
    Resources::SetAssetsDirectory(dir);
    HouseAdsSettings settings = HouseAdsSettings::Load();
    HouseAdsSettings defaults;
    // Put back before the first check, so an assertion that ends the test early can't leave
    // Resources pointing at the temporary folder.
    Resources::SetAssetsDirectory(QUORVEL_SOURCE_DIR "/assets");

    EXPECT_FLOAT_EQ(settings.readyDelaySeconds, defaults.readyDelaySeconds);
    EXPECT_FLOAT_EQ(settings.rewardedSeconds, 3.0f);
    EXPECT_EQ(settings.cardColor, defaults.cardColor);
    // The green part is the middle pair of digits, 0x20 = 32, and 32 / 255 is about 0.125.
    EXPECT_NEAR(settings.accentColor.g, 0x20 / 255.0f, 1e-6);
    // The bare 5 is dropped from the list, while the card with the wrong text type stays and gets
    // an empty text.
    ASSERT_EQ(settings.cards.size(), 1u);
    EXPECT_EQ(settings.cards[0].title, "T");
    EXPECT_EQ(settings.cards[0].text, "");
}

}  // namespace
}  // namespace quorvel
