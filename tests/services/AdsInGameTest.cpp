// The advertising pieces together with the house service, driven as a player would.

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlacementId.h"
#include "engine/Scene.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "services/AdsController.h"
#include "services/GameOverAds.h"
#include "services/HouseAdvertisingService.h"
#include "services/NoAds.h"
#include "services/ShowAds.h"
#include "shell/MonetizeButton.h"

namespace quorvel {
namespace {

using testing::CenterOf;

// Runs the real components on the house service and works its cards by taps, with simulated time
// in place of waiting.
class AdsInGameTest : public ::testing::Test {
protected:
    AdsInGameTest() {
        // Short, distinct times that the tests add up from these settings, with 0.1 seconds on top
        // to be past each limit.
        settings.readyDelaySeconds = 1.0f;
        settings.interstitialCountdownSeconds = 2.0f;
        settings.rewardedSeconds = 3.0f;
        settings.cards = {{"Rings", "Nest rings", "", "", ""}};
        Log::SetSink([](LogLevel, std::string_view) {});
    }

    // The scene: the ads controller, a hidden game-over panel, a paced interstitial control
    // and an unlock control.
    void BuildScene() {
        // The service goes in first, because the controller created next starts the one that is
        // installed. Building again brings a new service.
        AdvertisingService::Install(std::make_unique<HouseAdvertisingService>(settings));
        Instantiate({"Ads", {}, [](ViewObject& root) {
                         root.AddComponent<AdsController>().androidGameId = "house";
                     }});
        gameOver = &Instantiate({"GameOverPanel", {}, [](ViewObject& root) {
                                     root.SetActive(false);
                                     root.AddComponent<GameOverAds>();
                                 }});
        showAds =
            Instantiate({"MoreGames", {}, [](ViewObject& root) { root.AddComponent<ShowAds>(); }})
                .GetComponent<ShowAds>();
        unlock = Instantiate({"Unlock",
                              {},
                              [](ViewObject& root) {
                                  MonetizeButton& button = root.AddComponent<MonetizeButton>();
                                  ViewObject& watch = root.CreateChild(
                                      "WatchAds", LayoutRect::Point({0.5f, 0.5f}, {}, {300, 150}));
                                  watch.AddComponent<Image>();
                                  button.watchAds = watch.AddComponent<Button>();
                              }})
                     .GetComponent<MonetizeButton>();
        // Assigning here replaces the subscription to an earlier scene's button.
        completion = unlock->PurchaseComplete().Subscribe([this] { ++completions; });
    }

    // Looks the card up anew on each call, since cards come and go; null means none is up.
    ViewObject* Card() { return Scene::Find(AdsCardView::CardName); }
    // Needs a card on screen, as the result of Card() is used unchecked.
    void TapClose() { driver.Tap(CenterOf(*Card()->FindChild(AdsCardView::CloseName))); }
    void TapWatchAds() { driver.Tap(CenterOf(unlock->watchAds->Object())); }

    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    HouseAdsSettings settings;
    ViewObject* gameOver = nullptr;
    ShowAds* showAds = nullptr;
    MonetizeButton* unlock = nullptr;
    Subscription completion;
    int completions = 0;
};

TEST_F(AdsInGameTest, NoAdsTurnsBannerAndInterstitialsOffButNotRewarded) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no_ads" : "with ads");
        // A store of its own for each round, so the purchase, the coins and the unlock progress
        // start from nothing.
        testing::ScopedProgressStore fresh;
        if (noAds) UserProgress::Current().OnItemPurchased(NoAdsItem);
        driver.GetEngine().LoadScene();  // clears the previous round
        ShowAds::lastAdsTime = 0.0;
        BuildScene();
        // Long enough for both the loading delay of 1 second and the 30-second interval of the
        // paced interstitial.
        driver.RunSeconds(31.0);
        ASSERT_TRUE(AdvertisingService::Instance().IsReady(PlacementId::Video));
        EXPECT_EQ(Scene::Find(HouseAdvertisingService::BannerName) != nullptr, !noAds);

        gameOver->GetComponent<GameOverAds>()->Offer();
        driver.Tick();
        EXPECT_EQ(Card() != nullptr, !noAds) << "game over";
        if (Card()) {
            // The close button is used after the 2-second countdown; then the next advertisement
            // needs its loading delay again.
            driver.RunSeconds(settings.interstitialCountdownSeconds + 0.1);
            TapClose();
            driver.RunSeconds(settings.readyDelaySeconds + 0.1);
        }
        // Makes sure the service could show one, so that a missing card in the second round is due
        // to the purchase and not to loading.
        ASSERT_TRUE(AdvertisingService::Instance().IsReady(PlacementId::Video));
        showAds->Show();
        driver.Tick();
        EXPECT_EQ(Card() != nullptr, !noAds) << "paced interstitial";
        if (Card()) {
            driver.RunSeconds(settings.interstitialCountdownSeconds + 0.1);
            TapClose();
            driver.RunSeconds(settings.readyDelaySeconds + 0.1);
        }

        unlock->SetPrice("Rings", {PriceType::Ads, 2});
        TapWatchAds();
        // Stops the test here if there is no card, since TapClose() would use a null pointer.
        ASSERT_NE(Card(), nullptr) << "rewarded advertisements stay";
        // The full 3 seconds make it count as watched: one of the two advertisements of the price,
        // and one reward in coins.
        driver.RunSeconds(settings.rewardedSeconds + 0.1);
        TapClose();
        driver.Tick();
        EXPECT_EQ(UserProgress::Current().GetItemPurchaseProgress("Rings"), 1);
        EXPECT_EQ(UserProgress::Current().Coins(), MonetizeButton::AdsReward);
        // Lets go of this round's button before the next round clears the scene.
        completion.Reset();
    }
}

TEST_F(AdsInGameTest, UnlockingWithAdvertisementsThroughTheHouseCards) {
    BuildScene();
    unlock->SetPrice("Rings", {PriceType::Ads, 2});
    driver.RunSeconds(settings.readyDelaySeconds + 0.1);

    TapWatchAds();
    // One second of the three needed, so closing now earns neither progress nor coins.
    driver.RunSeconds(1.0);
    TapClose();  // early: skipped
    driver.Tick();
    EXPECT_EQ(UserProgress::Current().GetItemPurchaseProgress("Rings"), 0);
    EXPECT_TRUE(unlock->isWatchAdsClicked);

    // Barely a frame has passed since the last card closed, less than the loading delay of 1
    // second.
    TapWatchAds();  // still loading: failed, nothing shown
    driver.Tick();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(UserProgress::Current().Coins(), 0);

    // The price is two advertisements. The skipped and the failed attempt did not count, so it
    // takes two full views, each after a new loading delay.
    for (int watched = 1; watched <= 2; ++watched) {
        driver.RunSeconds(settings.readyDelaySeconds + 0.1);
        TapWatchAds();
        driver.RunSeconds(settings.rewardedSeconds + 0.1);
        TapClose();
        driver.Tick();
    }
    // Completion is announced once, on the second view, while the coins are paid for both.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(UserProgress::Current().Coins(), 2 * MonetizeButton::AdsReward);
}

}  // namespace
}  // namespace quorvel
