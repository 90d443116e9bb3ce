/*
 * Tests the advertising components one at a time against a fake service that the fixture installs
 * as the current one. The tests decide which placements are ready, send the service's reports by
 * hand and then look at what the components asked it to show. The banner follows a ready report,
 * the game-over interstitial follows each offer, and ShowAds also holds to an interval kept in one
 * static time shared by its instances. Owning NoAdsItem in the progress record silences all three.
 */
#include "services/AdsController.h"

#include <gtest/gtest.h>

#include "FakeAdvertisingService.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/PlacementId.h"
#include "engine/Scene.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "services/GameOverAds.h"
#include "services/NoAds.h"
#include "services/ShowAds.h"

namespace quorvel {
namespace {

using Strings = std::vector<std::string>;

// Sets up an empty progress store, a headless engine and the fake service for each test.
class AdsComponentsTest : public ::testing::Test {
protected:
    AdsComponentsTest() {
        auto service = std::make_unique<FakeAdvertisingService>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards and the
        // tests still need the fake.
        ads = service.get();
        AdvertisingService::Install(std::move(service));
    }

    AdsController& CreateController() {
        AdsController* controller = nullptr;
        Instantiate({"Ads", {}, [&](ViewObject& root) {
                         // The ids are set in the build callback, right after the component is
                         // added. They differ so that a test can tell which one was chosen.
                         controller = &root.AddComponent<AdsController>();
                         controller->iOSGameId = "ios-id";
                         controller->androidGameId = "android-id";
                         controller->otherGameId = "other-id";
                     }});
        return *controller;
    }

    // Declared before the driver and so destroyed after it, which keeps the store in place while
    // the driver is torn down.
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    FakeAdvertisingService* ads = nullptr;
};

// --- AdsController ---

TEST_F(AdsComponentsTest, ControllerStartsTheServiceWithTheAndroidIdAndTopBanner) {
    AdsController& controller = CreateController();
    EXPECT_EQ(controller.GameId(), "android-id");
    EXPECT_EQ(ads->bannerPosition, BannerPosition::TopCenter);
    ASSERT_EQ(ads->initializeCalls.size(), 1u);
    EXPECT_EQ(ads->initializeCalls[0].gameId, "android-id");
    EXPECT_FALSE(ads->initializeCalls[0].testMode);
    EXPECT_FALSE(ads->initializeCalls[0].perPlacementLoading);
    EXPECT_EQ(ads->ListenerCount(), 1u);

    ads->ReportReady(PlacementId::Video);
    ads->ReportReady(PlacementId::RewardedVideo);
    EXPECT_TRUE(ads->bannersShown.empty()) << "only the banner placement puts a banner up";
    ads->ReportReady(PlacementId::Banner);
    EXPECT_EQ(ads->bannersShown, Strings{PlacementId::Banner});
    // An error or a finished advertisement reported to the controller must not make it show
    // anything.
    ads->ReportError("boom");
    ads->ReportFinish(PlacementId::Video, ShowResult::Finished);
    EXPECT_TRUE(ads->shown.empty());
}

TEST_F(AdsComponentsTest, ControllerOnAnUnsupportedDeviceDoesNothing) {
    // Has to be set before the controller is created, since the controller asks at its start.
    ads->supported = false;
    CreateController();
    EXPECT_TRUE(ads->initializeCalls.empty());
    EXPECT_FALSE(ads->bannerPosition.has_value());
    EXPECT_EQ(ads->ListenerCount(), 0u);
    ads->ReportReady(PlacementId::Banner);
    EXPECT_TRUE(ads->bannersShown.empty());
}

TEST_F(AdsComponentsTest, ControllerShowsNoBannerWithNoAds) {
    // Bought before the controller exists; the ready report that follows would otherwise put the
    // banner up.
    UserProgress::Current().OnItemPurchased(NoAdsItem);
    CreateController();
    ads->ReportReady(PlacementId::Banner);
    EXPECT_TRUE(ads->bannersShown.empty());
}

TEST_F(AdsComponentsTest, RebuiltSceneInitialisesAgainAndOnlyTheLiveControllerAnswers) {
    driver.GetEngine().SetSceneBuilder([this] { CreateController(); });
    driver.GetEngine().LoadScene();
    driver.GetEngine().ReloadScene();
    driver.Tick();
    // Loading and reloading each build a controller, and each controller starts the service.
    EXPECT_EQ(ads->initializeCalls.size(), 2u);
    EXPECT_EQ(ads->ListenerCount(), 1u) << "the first controller went with its scene";
    ads->ReportReady(PlacementId::Banner);
    // With the first controller still listening, one report would ask for the banner twice.
    EXPECT_EQ(ads->bannersShown.size(), 1u);
}

// --- GameOverAds ---

TEST_F(AdsComponentsTest, GameOverShowsAnInterstitialEachTimeWhenReady) {
    ads->ready.insert(PlacementId::Video);
    GameOverAds& offer =
        *Instantiate(
             {"GameOverPanel", {}, [](ViewObject& root) { root.AddComponent<GameOverAds>(); }})
             .GetComponent<GameOverAds>();
    driver.Tick();
    EXPECT_TRUE(ads->shown.empty()) << "nothing until the panel is in";
    ShowAds::lastAdsTime = 1.0;  // a paced interstitial just now does not hold it back
    for (int gameOver = 1; gameOver <= 3; ++gameOver) {
        offer.Offer();
        driver.Tick();
        // The parentheses make a list of that many copies, so the third round expects three ids.
        EXPECT_EQ(ads->shown, Strings(gameOver, PlacementId::Video));
    }
    // The offer neither obeys the pace nor moves it, so a game over does not delay the next paced
    // interstitial.
    EXPECT_EQ(ShowAds::lastAdsTime, 1.0);

    ads->ready.clear();
    offer.Offer();
    EXPECT_EQ(ads->shown.size(), 3u) << "not ready: not shown";
}

TEST_F(AdsComponentsTest, GameOverShowsNothingWithNoAds) {
    UserProgress::Current().OnItemPurchased(NoAdsItem);
    ads->ready.insert(PlacementId::Video);
    Instantiate({"GameOverPanel", {}, [](ViewObject& root) { root.AddComponent<GameOverAds>(); }})
        .GetComponent<GameOverAds>()
        ->Offer();
    EXPECT_TRUE(ads->shown.empty());
}

// --- ShowAds ---

class ShowAdsTest : public AdsComponentsTest {
protected:
    ShowAdsTest() {
        showAds =
            Instantiate({"AdsButton", {}, [](ViewObject& root) { root.AddComponent<ShowAds>(); }})
                .GetComponent<ShowAds>();
        ads->ready.insert(PlacementId::Video);
    }
    // Sets the clock directly without running frames, so the gaps in the tests are exact.
    void At(double unscaledSeconds) { driver.GetEngine().unscaledTime = unscaledSeconds; }

    ShowAds* showAds = nullptr;
};

TEST_F(ShowAdsTest, PacedByTheIntervalInclusive) {
    struct Case {
        double gap;
        size_t shows;
    };
    for (Case c : {Case{29.0, 1}, Case{29.99, 1}, Case{30.0, 2}, Case{45.0, 2}}) {
        SCOPED_TRACE(c.gap);
        ads->shown.clear();
        // The previous round left the time of its last show here. After the first round that is
        // 100, and the next first call at 100 would be refused with a gap of 0.
        ShowAds::lastAdsTime = 0.0;
        At(100.0);
        showAds->Show();
        // The interval is 30 seconds, inclusive: a gap of 29.99 is refused and a gap of 30.0
        // passes.
        At(100.0 + c.gap);
        showAds->Show();
        EXPECT_EQ(ads->shown.size(), c.shows);
    }
}

TEST_F(ShowAdsTest, CountsUnscaledTimeFromTheStartOfTheProcess) {
    // Holds scaled time still, so the interval can pass only on the unscaled clock: 20 seconds are
    // too few, 30.5 are enough.
    driver.GetEngine().HoldTime("test", true);
    driver.RunSeconds(20.0);
    showAds->Show();
    EXPECT_TRUE(ads->shown.empty()) << "none in the first interval";
    driver.RunSeconds(10.5);
    showAds->Show();
    EXPECT_EQ(ads->shown, Strings{PlacementId::Video}) << "scaled time stood still meanwhile";
    EXPECT_NEAR(ShowAds::lastAdsTime, 30.5, 0.05);
}

TEST_F(ShowAdsTest, SharedPaceAcrossComponents) {
    ShowAds& other =
        *Instantiate({"Other", {}, [](ViewObject& root) { root.AddComponent<ShowAds>(); }})
             .GetComponent<ShowAds>();
    At(50.0);
    showAds->Show();
    // Only 10 seconds after the show by the first component, so the second is refused although it
    // has shown nothing itself.
    At(60.0);
    other.Show();
    EXPECT_EQ(ads->shown.size(), 1u);
}

TEST_F(ShowAdsTest, NotReadyLeavesThePaceAlone) {
    ads->ready.clear();
    At(40.0);
    showAds->Show();
    EXPECT_EQ(ShowAds::lastAdsTime, 0.0);
    ads->ready.insert(PlacementId::Video);
    // Half a second after the failed attempt. Had that attempt moved the pace, this call would be
    // refused.
    At(40.5);
    showAds->Show();
    EXPECT_EQ(ads->shown, Strings{PlacementId::Video});
    EXPECT_EQ(ShowAds::lastAdsTime, 40.5);
}

TEST_F(ShowAdsTest, NothingWithNoAds) {
    UserProgress::Current().OnItemPurchased(NoAdsItem);
    // The interval has passed and the video is ready, so the purchase alone holds the
    // advertisement back.
    At(100.0);
    showAds->Show();
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(ShowAds::lastAdsTime, 0.0);
}

TEST_F(ShowAdsTest, IntervalIsASceneSetting) {
    showAds->interval = 5.0f;
    // Exactly the shortened interval; with 30 seconds this call would show nothing.
    At(5.0);
    showAds->Show();
    EXPECT_EQ(ads->shown.size(), 1u);
}

}  // namespace
}  // namespace quorvel
