/*
 * Drives MonetizeButton on a headless canvas, with a fake advertising service installed, and
 * checks what presses and finished showings do to coins, item progress, completion events and the
 * look of the controls. A typical test builds a control with Create, gives it an item and price
 * with Offer, presses with Tap and ends the showing with Finish. Coins and item progress live in
 * one UserProgress record shared by the controls, so tests with two of them can tell which one was
 * credited. The fake's ready set has to hold the rewarded placement before a tap on an
 * advertisement control can start a showing.
 */
#include "shell/MonetizeButton.h"

#include <gtest/gtest.h>

#include "FakeAdvertisingService.h"
#include "backends/headless/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PlacementId.h"
#include "engine/Text.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"
#include "shell/PriceLabel.h"
#include "shell/WaitingFace.h"
#include "themes/Price.h"

namespace quorvel {
namespace {

using Strings = std::vector<std::string>;

// Averages two opposite corners, so the result is in world space whatever the object's parent or
// pivot: corners (0, 0) and (240, 120) give (120, 60).
Point2 CenterOf(const ViewObject& object) {
    auto corners = object.GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// With a waiting face: a face with a spinner, and a label it hides meanwhile.
Button& AddButton(ViewObject& parent, std::string name, Point2 position) {
    ViewObject& object =
        parent.CreateChild(std::move(name), LayoutRect::Point({0.5f, 0.5f}, position, {240, 120}));
    object.AddComponent<Image>();
    auto& waiting = object.AddComponent<WaitingFace>();
    waiting.readyParts.emplace_back(object.CreateChild("Label"));
    waiting.face = object.CreateChild("Waiting");
    waiting.spinner = waiting.face->CreateChild("Spinner");
    return object.AddComponent<Button>();
}

// Reports whether the control wears its waiting face, and checks on the way that the face and the
// button agree: a waiting control must not be interactable, and a control that is not waiting must
// be. A half-made switch, with face and label both visible, counts as not waiting.
bool Waits(const Ref<Button>& control) {
    const auto* face = control->Object().GetComponent<WaitingFace>();
    const bool shown = face->face->ActiveSelf() && !face->readyParts.front()->ActiveSelf();
    EXPECT_EQ(shown, !control->Interactable()) << control->Object().Name();
    return shown;
}

// An unlock control as a scene would build it: the watch-ads, buy and get-coins controls, and
// a price display beside them.
struct UnlockControl {
    // Both pointers are borrowed from the view tree; they must not be used once the object they
    // belong to is destroyed.
    MonetizeButton* button = nullptr;
    PriceLabel* label = nullptr;
    int completions = 0;
    // The balance at the moment of each completion, which lets a test tell whether the event came
    // before or after the coins were paid.
    std::vector<int> coinsAtCompletion;
    Subscription completion;

    std::string Shown() const { return label->priceText->text; }
};

class MonetizeButtonTest : public ::testing::Test {
protected:
    MonetizeButtonTest() {
        auto service = std::make_unique<FakeAdvertisingService>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty.
        ads = service.get();
        // Ready unless a test says otherwise: the controls take presses only then.
        ads->ready.insert(PlacementId::RewardedVideo);
        AdvertisingService::Install(std::move(service));
    }
    // The body runs before the members are destroyed, so the service is taken out while the store,
    // the driver and the controls still exist.
    ~MonetizeButtonTest() override { AdvertisingService::Install(nullptr); }

    // Controls side by side: the n-th one sits 350 units right of the previous one.
    UnlockControl& Create() {
        auto control = std::make_unique<UnlockControl>();
        // The first control is centred at x = -350, the second at 0, the third at 350. Each is 300
        // wide, which leaves 50 units between neighbours, so a tap meant for one does not land on
        // the next.
        float x = -350.0f + 350.0f * static_cast<float>(controls.size());
        UnlockControl& c = *control;
        Instantiate({"Unlock", LayoutRect::Point({0.5f, 0.5f}, {x, 0.0f}, {300, 900}),
                     [&c](ViewObject& root) {
                         MonetizeButton& button = root.AddComponent<MonetizeButton>();
                         // The three controls are 120 high and their centres 200 apart, which
                         // leaves a gap of 80 between them; a tap at a centre can reach only one.
                         button.watchAds = AddButton(root, "WatchAds", {0, 0});
                         button.buyButton = AddButton(root, "Buy", {0, -200});
                         button.getCoins = AddButton(root, "GetCoins", {0, 200});
                         c.button = &button;

                         ViewObject& price = root.CreateChild(
                             "Price", LayoutRect::Point({0.5f, 0.5f}, {0, 380}, {240, 100}));
                         PriceLabel& label = price.AddComponent<PriceLabel>();
                         label.priceText = price.AddComponent<Text>();
                         label.coinIcon = price.CreateChild("CoinIcon");
                         label.adsIcon = price.CreateChild("AdsIcon");
                         c.label = &label;
                     }});
        // The build callback has filled in c.button by now. Subscribing here, before the caller
        // makes an offer, matters because SetPrice can raise the completion during its own call.
        c.completion = c.button->PurchaseComplete().Subscribe([&c] {
            ++c.completions;
            c.coinsAtCompletion.push_back(UserProgress::Current().Coins());
        });
        controls.push_back(std::move(control));
        return c;
    }

    // The button and the label are told separately and each works out the amount due for itself,
    // so a test that compares the two must give both the same item and price.
    void Offer(UnlockControl& c, const std::string& item, Price price) {
        c.button->SetPrice(item, price);
        c.label->SetPrice(item, price);
    }
    // Goes through the driver's input at a world position, so a hidden or waiting control is tried
    // as a player would try it. Calling OnBuyClick directly skips that path.
    void Tap(const Ref<Button>& button) { driver.Tap(CenterOf(button->Object())); }
    // The service's part: the showing the control asked for ends.
    void Finish(ShowResult result) { ads->ReportFinish(PlacementId::RewardedVideo, result); }
    UserProgress& Progress() { return UserProgress::Current(); }

    // Declared first, so the store is in place before the driver starts and outlives it when the
    // members are destroyed in reverse order.
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    FakeAdvertisingService* ads = nullptr;
    // Held by pointer so that each UnlockControl keeps its address when the vector grows: the
    // completion callback and the references returned by Create both rely on it.
    std::vector<std::unique_ptr<UnlockControl>> controls;
};

TEST_F(MonetizeButtonTest, WatchedAdvertisementLowersTheAmountDueAndPaysCoins) {
    // One advertisement was already watched before the control exists, so a price of 3 starts at 3
    // - 1 = 2 and the showing below brings it to 1.
    Progress().SetItemPurchaseProgress("Rings", 1);
    UnlockControl& c = Create();
    Offer(c, "Rings", {PriceType::Ads, 3});
    EXPECT_EQ(c.Shown(), "2");
    EXPECT_TRUE(c.label->adsIcon->ActiveSelf());
    EXPECT_FALSE(c.label->coinIcon->ActiveSelf());

    Tap(c.button->watchAds);
    EXPECT_EQ(ads->shown, Strings{PlacementId::RewardedVideo});
    EXPECT_TRUE(c.button->isWatchAdsClicked);
    Finish(ShowResult::Finished);

    EXPECT_EQ(c.Shown(), "1");
    EXPECT_EQ(Progress().GetItemPurchaseProgress("Rings"), 2);
    EXPECT_EQ(Progress().Coins(), MonetizeButton::AdsReward);
    EXPECT_FALSE(c.button->isWatchAdsClicked);
    EXPECT_EQ(c.completions, 0);
}

TEST_F(MonetizeButtonTest, LastAdvertisementCompletesOnceBeforeTheCoins) {
    UnlockControl& c = Create();
    Offer(c, "Rings", {PriceType::Ads, 3});
    for (int watched = 1; watched <= 3; ++watched) {
        Tap(c.button->watchAds);
        Finish(ShowResult::Finished);
    }
    EXPECT_EQ(c.completions, 1);
    // The third showing completes the offer while only two rewards are in the balance; the third
    // is added after the event. A listener that reads the balance on completion therefore does not
    // see the last reward yet.
    EXPECT_EQ(c.coinsAtCompletion, std::vector<int>{2 * MonetizeButton::AdsReward});
    EXPECT_EQ(Progress().Coins(), 3 * MonetizeButton::AdsReward);
    EXPECT_EQ(c.Shown(), "0");

    Finish(ShowResult::Finished);  // a showing nobody here asked for
    EXPECT_EQ(c.completions, 1);
    EXPECT_EQ(Progress().Coins(), 3 * MonetizeButton::AdsReward);
}

TEST_F(MonetizeButtonTest, OfferCompletesAtOnceWhenNothingIsDue) {
    struct Case {
        const char* name;
        Price price;
        int storedProgress;
        int completions;
    };
    // What counts is the price less the stored progress, whatever the type: 3 - 3 and 100 - 100
    // leave nothing due, 3 - 4 falls below zero and completes as well, while 3 - 2 leaves 1 and
    // does not.
    for (Case k : {Case{"free in coins", {PriceType::Coins, 0}, 0, 1},
                   Case{"free in ads", {PriceType::Ads, 0}, 0, 1},
                   Case{"ads watched before a restart", {PriceType::Ads, 3}, 3, 1},
                   Case{"more than enough watched", {PriceType::Ads, 3}, 4, 1},
                   Case{"type is not consulted", {PriceType::Coins, 100}, 100, 1},
                   Case{"one still due", {PriceType::Ads, 3}, 2, 0},
                   Case{"coins due", {PriceType::Coins, 100}, 0, 0}}) {
        SCOPED_TRACE(k.name);
        // Each case needs its own item, since the cases share one progress record.
        std::string item = std::string("item-") + k.name;
        Progress().SetItemPurchaseProgress(item, k.storedProgress);
        UnlockControl& c = Create();
        c.button->SetPrice(item, k.price);
        // Nothing is ticked or tapped between the offer and this check, so the event has to be
        // raised inside SetPrice.
        EXPECT_EQ(c.completions, k.completions) << "raised during the call";
        EXPECT_EQ(c.button->Item(), item);
        EXPECT_EQ(c.button->Price().value, k.price.value);
    }
}

TEST_F(MonetizeButtonTest, BuyPaysWhatIsDueAndABalanceShortOfItBuysNothing) {
    Progress().SetCoins(300);
    UnlockControl& c = Create();
    Offer(c, "Blocks", {PriceType::Coins, 500});
    // The balance never goes below 0, so a purchase it cannot pay would come cheaper.
    c.button->OnBuyClick();
    EXPECT_EQ(Progress().Coins(), 300);
    EXPECT_EQ(c.completions, 0);
    // The same item is offered again at exactly the balance: 300 - 300 = 0 is a valid purchase, so
    // the limit is inclusive.
    Offer(c, "Blocks", {PriceType::Coins, 300});
    c.button->OnBuyClick();
    EXPECT_EQ(Progress().Coins(), 0);
    EXPECT_EQ(c.completions, 1);

    Progress().SetCoins(300);
    Offer(c, "Rings", {PriceType::Ads, 2});
    // Called directly because the buy control is hidden for an advertisement price; the handler
    // has to refuse by itself. The count stays at the 1 left by the purchase above.
    c.button->OnBuyClick();
    EXPECT_EQ(Progress().Coins(), 300) << "advertisements are not for sale";
    EXPECT_EQ(c.completions, 1);
}

// Each advertisement watched towards a coin price takes one coin off it: the label shows the
// lower amount and the buy control charges exactly that, never the full price.
TEST_F(MonetizeButtonTest, TheAmountShownIsTheAmountCharged) {
    struct Case {
        const char* name;
        int storedProgress;
        int watched;
        int shown;
    };
    // The amount is 100 less the stored and the newly watched advertisements: 100 - 2 - 1 = 97.
    // Negative progress counts as none, so -7 gives 100 and not 107.
    for (Case k : {Case{"nothing watched", 0, 0, 100}, Case{"one watched here", 0, 1, 99},
                   Case{"two before a restart, one here", 2, 1, 97},
                   Case{"damaged negative progress", -7, 0, 100}}) {
        SCOPED_TRACE(k.name);
        const std::string item = std::string("Tap-") + k.name;
        Progress().SetItemPurchaseProgress(item, k.storedProgress);
        UnlockControl& c = Create();
        Offer(c, item, {PriceType::Coins, 100});
        for (int i = 0; i < k.watched; ++i) {
            Tap(c.button->watchAds);
            Finish(ShowResult::Finished);
        }
        ASSERT_EQ(c.Shown(), std::to_string(k.shown));
        EXPECT_EQ(AmountDue(item, {PriceType::Coins, 100}), k.shown);

        // One coin short of the amount shown: no buy control; exactly the amount: bought.
        Progress().SetCoins(k.shown - 1);
        // SetCoins replaces the rewards paid by the showings above, and the change of balance
        // alone is enough to hide or show the control; the price is not set again.
        EXPECT_FALSE(c.button->buyButton->Object().ActiveSelf());
        Progress().SetCoins(k.shown + 40);
        ASSERT_TRUE(c.button->buyButton->Object().ActiveSelf());
        // With 97 shown the balance is 137, and the purchase leaves 40. Charging the full 100
        // would leave 37, so the check below tells the two apart.
        c.button->OnBuyClick();
        EXPECT_EQ(Progress().Coins(), 40);
        EXPECT_EQ(c.completions, 1);
        // The purchase does not write to the progress: even -7 is still stored as -7, and only the
        // computed amount treats it as zero.
        EXPECT_EQ(Progress().GetItemPurchaseProgress(item), k.storedProgress + k.watched)
            << "the progress stays as it was paid";
    }
}

TEST_F(MonetizeButtonTest, BuyControlIsOfferedOnlyForCoinPricesTheBalanceCovers) {
    Progress().SetCoins(300);
    UnlockControl& c = Create();
    ViewObject& buy = c.button->buyButton->Object();

    Offer(c, "Blocks", {PriceType::Coins, 500});
    EXPECT_FALSE(buy.ActiveSelf());
    Tap(c.button->buyButton);  // where it would be: nothing happens
    EXPECT_EQ(Progress().Coins(), 300);
    EXPECT_EQ(c.completions, 0);

    // No new offer is made here. The control has to react to the coin change itself, and 500
    // against a price of 500 is enough.
    Progress().SetCoins(500);  // earned in play: the control follows the balance
    EXPECT_TRUE(buy.ActiveSelf());
    Tap(c.button->buyButton);
    EXPECT_EQ(Progress().Coins(), 0);
    EXPECT_EQ(c.completions, 1);

    // The balance is far above the price value of 2, so only the price type can be what hides the
    // control.
    Progress().SetCoins(1000);
    Offer(c, "Rings", {PriceType::Ads, 2});
    EXPECT_FALSE(buy.ActiveSelf()) << "an advertisement price is not for sale";
    EXPECT_TRUE(c.button->watchAds->Object().ActiveSelf());
}

TEST_F(MonetizeButtonTest, SkippedAdvertisementKeepsTheRequestAndWatchAdsTakesPrecedence) {
    UnlockControl& c = Create();
    Offer(c, "Rings", {PriceType::Ads, 3});
    Tap(c.button->watchAds);
    Finish(ShowResult::Skipped);
    // Neither result clears the request or pays anything. The flag stays up, which is what makes
    // the next presses interesting.
    Finish(ShowResult::Failed);
    EXPECT_EQ(Progress().Coins(), 0);
    EXPECT_TRUE(c.button->isWatchAdsClicked);

    Tap(c.button->getCoins);
    EXPECT_EQ(ads->shown.size(), 2u);
    // Both requests now stand, yet one finished showing settles only one of them: the item gains a
    // step and a single reward is paid. The get-coins request stays until a showing started by a
    // later press finishes.
    Finish(ShowResult::Finished);
    EXPECT_EQ(Progress().GetItemPurchaseProgress("Rings"), 1);
    EXPECT_EQ(Progress().Coins(), MonetizeButton::AdsReward);
    EXPECT_FALSE(c.button->isWatchAdsClicked);
    EXPECT_TRUE(c.button->isGetCoinsClicked) << "left for the next finished showing";

    Finish(ShowResult::Finished);  // a showing this control did not start
    EXPECT_EQ(Progress().Coins(), MonetizeButton::AdsReward);
    EXPECT_TRUE(c.button->isGetCoinsClicked);

    // With no watch-ads request left, this showing pays coins only, and the item's progress stays
    // at 1.
    Tap(c.button->getCoins);
    Finish(ShowResult::Finished);
    EXPECT_EQ(Progress().GetItemPurchaseProgress("Rings"), 1);
    EXPECT_EQ(Progress().Coins(), 2 * MonetizeButton::AdsReward);
    EXPECT_FALSE(c.button->isGetCoinsClicked);
}

// A request left standing by a skipped showing never takes the credit of another control's
// showing: one advertisement pays once, to the control that started it.
TEST_F(MonetizeButtonTest, AFinishedShowingIsCreditedOnceToTheControlThatStartedIt) {
    UnlockControl& lock = Create();
    UnlockControl& bar = Create();
    // Only the lock has an item and a price; the bar is used for its get-coins control, which
    // works without an offer.
    Offer(lock, "Rings", {PriceType::Ads, 3});
    struct Step {
        const char* what;
        UnlockControl* control;
        bool watchAds;  // else get coins
        ShowResult result;
        int coins;
        int progress;
    };
    // The coins and progress are running totals after each step, and the figures rely on a reward
    // of 25. In the second step the lock still has a request from its skipped showing, but the bar
    // started this one, so the coins go from 0 to 25 and the progress stays 0. Four finished
    // showings end at 100 coins, two of them counted towards the item.
    const std::vector<Step> steps = {
        {"lock offer skipped", &lock, true, ShowResult::Skipped, 0, 0},
        {"bar finished", &bar, false, ShowResult::Finished, 25, 0},
        {"lock offer finished", &lock, true, ShowResult::Finished, 50, 1},
        {"bar failed", &bar, false, ShowResult::Failed, 50, 1},
        {"lock offer finished again", &lock, true, ShowResult::Finished, 75, 2},
        {"bar finished at last", &bar, false, ShowResult::Finished, 100, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Tap(step.watchAds ? step.control->button->watchAds : step.control->button->getCoins);
        Finish(step.result);
        EXPECT_EQ(Progress().Coins(), step.coins);
        EXPECT_EQ(Progress().GetItemPurchaseProgress("Rings"), step.progress);
    }
    EXPECT_FALSE(lock.button->isWatchAdsClicked);
    EXPECT_FALSE(bar.button->isGetCoinsClicked);
}

TEST_F(MonetizeButtonTest, OnlyTheRequestingControlIsCredited) {
    UnlockControl& a = Create();
    UnlockControl& b = Create();
    Offer(a, "Rings", {PriceType::Ads, 3});
    Offer(b, "Blocks", {PriceType::Ads, 3});
    Tap(b.button->watchAds);
    EXPECT_TRUE(b.button->isWatchAdsClicked);
    EXPECT_FALSE(a.button->isWatchAdsClicked);
    // Both controls hear the same report. Only b asked for the showing, so its amount drops from 3
    // to 2 and a single reward is paid.
    Finish(ShowResult::Finished);
    EXPECT_EQ(Progress().GetItemPurchaseProgress("Blocks"), 1);
    EXPECT_EQ(Progress().GetItemPurchaseProgress("Rings"), 0);
    EXPECT_EQ(Progress().Coins(), MonetizeButton::AdsReward);
    EXPECT_EQ(a.Shown(), "3");
    EXPECT_EQ(b.Shown(), "2");
}

TEST_F(MonetizeButtonTest, OtherPlacementsCreditNothing) {
    UnlockControl& c = Create();
    // With one advertisement due, a wrongly credited showing would complete the offer at once and
    // be caught by the completion count.
    Offer(c, "Rings", {PriceType::Ads, 1});
    Tap(c.button->watchAds);
    ads->ReportFinish(PlacementId::Video, ShowResult::Finished);
    EXPECT_EQ(c.completions, 0);
    EXPECT_EQ(Progress().Coins(), 0);
    EXPECT_TRUE(c.button->isWatchAdsClicked);
}

TEST_F(MonetizeButtonTest, ServiceErrorsAreLoggedAndChangeNothing) {
    std::vector<std::string> errors;
    // The sink holds a reference to a local vector, so it has to be replaced before the test ends.
    Log::SetSink([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    UnlockControl& c = Create();
    Offer(c, "Rings", {PriceType::Ads, 1});
    Tap(c.button->watchAds);
    ads->ReportError("no fill");
    // Reset ahead of the checks, so nothing logged later can reach the vector.
    Log::SetSink({});
    EXPECT_EQ(errors, Strings{"no fill"});
    EXPECT_TRUE(c.button->isWatchAdsClicked);
    EXPECT_EQ(Progress().Coins(), 0);
}

// A press while nothing is ready would be swallowed: the controls wait visibly instead, through
// the loading of an advertisement and through any showing, and take presses again once one is
// ready.
TEST_F(MonetizeButtonTest, AdControlsWaitAndTakeNoPressUntilAnAdvertisementIsReady) {
    // Emptied before the control is built, so the control has to start out waiting without any
    // report from the service.
    ads->ready.clear();
    UnlockControl& c = Create();
    Offer(c, "Rings", {PriceType::Ads, 3});
    for (const Ref<Button>& control : {c.button->watchAds, c.button->getCoins}) {
        SCOPED_TRACE(control->Object().Name());
        EXPECT_TRUE(Waits(control));
        EXPECT_TRUE(control->Object().GetComponent<WaitingFace>()->spinner->ActiveSelf());
        Tap(control);
        EXPECT_TRUE(ads->shown.empty());
    }
    EXPECT_FALSE(c.button->isWatchAdsClicked || c.button->isGetCoinsClicked);

    // The same report ends the wait on both advertisement controls, since both depend on the
    // rewarded placement.
    ads->ReportReady(PlacementId::RewardedVideo);
    EXPECT_FALSE(Waits(c.button->watchAds));
    EXPECT_FALSE(Waits(c.button->getCoins));
    Tap(c.button->watchAds);
    EXPECT_EQ(ads->shown, Strings{PlacementId::RewardedVideo});

    // A full-screen showing of any placement takes readiness away while it lasts.
    ads->ready.clear();
    // The ready set was edited by hand just above; the start report is what makes the controls
    // look at it again. The placement is a different one on purpose.
    ads->ReportStart(PlacementId::Video);
    EXPECT_TRUE(Waits(c.button->getCoins));
    ads->ready.insert(PlacementId::RewardedVideo);
    ads->ReportFinish(PlacementId::Video, ShowResult::Finished);
    EXPECT_FALSE(Waits(c.button->getCoins));

    // A device without advertising: nothing is on its way, so no spinner.
    ads->supported = false;
    ads->ready.clear();
    // A report for an unrelated placement is enough to refresh the waiting state. The control
    // still refuses presses, but its spinner is off.
    ads->ReportReady(PlacementId::Banner);
    EXPECT_TRUE(Waits(c.button->watchAds));
    EXPECT_FALSE(c.button->watchAds->Object().GetComponent<WaitingFace>()->spinner->ActiveSelf());
}

TEST_F(MonetizeButtonTest, ListensForItsLifetimeAndShowsWatchAdsWhenRefreshed) {
    UnlockControl& c = Create();
    EXPECT_EQ(ads->ListenerCount(), 1u);
    ViewObject& watch = c.button->watchAds->Object();
    // Hidden by hand so that the test can see what brings it back: a report for the rewarded
    // placement does, one for another placement does not.
    watch.SetActive(false);
    ads->ReportReady(PlacementId::Video);
    EXPECT_FALSE(watch.ActiveSelf());
    ads->ReportReady(PlacementId::RewardedVideo);
    EXPECT_TRUE(watch.ActiveSelf());

    watch.SetActive(false);
    // Switching the whole control off and on has to bring the child back with no report from the
    // service.
    c.button->Object().SetActive(false);
    c.button->Object().SetActive(true);
    EXPECT_TRUE(watch.ActiveSelf()) << "refreshed when enabled";

    // From here on c.button dangles, so the remaining checks touch only the service and the
    // progress record.
    ViewObject::DestroyImmediate(c.button->Object());
    EXPECT_EQ(ads->ListenerCount(), 0u);
    Finish(ShowResult::Finished);
    EXPECT_EQ(Progress().Coins(), 0);
}

}  // namespace
}  // namespace quorvel
