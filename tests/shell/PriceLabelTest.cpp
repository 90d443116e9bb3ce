/*
 * Checks that PriceLabel shows a price less the advertisements already watched, with the icon of
 * the price type, and keeps up when progress or balance changes. The fixture builds a bare label
 * with a text and two icons; the layout test builds its own, with a sentence and a row that keeps
 * amount and icon centred. UnlockSentence is tested by itself, as its result depends only on its
 * arguments. Changes arrive through the shared UserProgress record, so most checks follow a setter
 * directly, without running a frame.
 */
#include "shell/PriceLabel.h"

#include <gtest/gtest.h>

#include "backends/headless/HeadlessDriver.h"
#include "progress/ProgressTesting.h"
#include "progress/UserProgress.h"

namespace quorvel {
namespace {

class PriceLabelTest : public ::testing::Test {
protected:
    PriceLabelTest() {
        label = Instantiate({"Price",
                             {},
                             [](ViewObject& root) {
                                 // The sentence and the row are left unset here, so the tests on
                                 // this fixture also cover a label that has only an amount and
                                 // icons.
                                 PriceLabel& l = root.AddComponent<PriceLabel>();
                                 l.priceText = root.AddComponent<Text>();
                                 l.coinIcon = root.CreateChild("CoinIcon");
                                 l.adsIcon = root.CreateChild("AdsIcon");
                             }})
                    .GetComponent<PriceLabel>();
    }

    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    PriceLabel* label = nullptr;
};

TEST_F(PriceLabelTest, ShowsWhatIsStillDueWithTheIconOfThePriceType) {
    struct Case {
        Price price;
        int progress;
        const char* shown;
    };
    // The amount is the value less the progress: 3 - 1 = 2 for advertisements and 500 - 2 = 498
    // for coins. The cases reuse one label and alternate the price type, so the icon of the
    // previous case has to be switched off again.
    for (Case c : {Case{{PriceType::Coins, 500}, 0, "500"}, Case{{PriceType::Ads, 3}, 1, "2"},
                   Case{{PriceType::Ads, 3}, 0, "3"},
                   // Every price counts watched advertisements, coins included.
                   Case{{PriceType::Coins, 500}, 2, "498"}}) {
        SCOPED_TRACE(c.shown);
        UserProgress::Current().SetItemPurchaseProgress("Item", c.progress);
        label->SetPrice("Item", c.price);
        EXPECT_EQ(label->priceText->text, c.shown);
        EXPECT_EQ(label->coinIcon->ActiveSelf(), c.price.type == PriceType::Coins);
        EXPECT_EQ(label->adsIcon->ActiveSelf(), c.price.type == PriceType::Ads);
        EXPECT_EQ(label->Item(), "Item");
    }
}

TEST(UnlockSentence, SaysWhatUnlocksAnItemInWords) {
    struct Case {
        Price price;
        int due;
        int balance;
        const char* said;
    };
    // The wording follows the amount due and not the price: a price of 150 with 1 due says "1
    // coin". Singular and plural are chosen by that amount, and the balance is quoted only for
    // coin prices.
    for (Case c : {Case{{PriceType::Ads, 3}, 2, 500, "Watch 2 ads to unlock"},
                   Case{{PriceType::Ads, 3}, 1, 0, "Watch 1 ad to unlock"},
                   Case{{PriceType::Coins, 150}, 150, 40, "150 coins to unlock \u00b7 you have 40"},
                   Case{{PriceType::Coins, 150}, 1, 0, "1 coin to unlock \u00b7 you have 0"}})
        EXPECT_EQ(UnlockSentence(c.price, c.due, c.balance), c.said);
}

// The sentence quotes what is due and the balance as they change; the amount and its icon stay
// centred together however many figures the amount has.
TEST(PriceLabelRow, TheSentenceFollowsTheProgressAndTheAmountAndIconStayCentred) {
    testing::ScopedProgressStore store;
    HeadlessDriver driver;
    PriceLabel* label = nullptr;
    Instantiate(
        {"Price", LayoutRect::Point({0.5f, 0.5f}, {}, {900, 300}), [&label](ViewObject& root) {
             ViewObject& row =
                 root.CreateChild("Row", LayoutRect::Point({0.5f, 0.5f}, {}, {800, 100}));
             // The row is wider than its contents, 800 units, so centring depends on the measured
             // width of the amount plus the icon and the spacing of 18.
             auto& group = row.AddComponent<HorizontalLayoutGroup>();
             group.spacing = 18;
             label = &root.AddComponent<PriceLabel>();
             ViewObject& amount =
                 row.CreateChild("Amount", LayoutRect::Point({0.5f, 0.5f}, {}, {100, 100}));
             label->priceText = amount.AddComponent<Text>();
             label->priceText->fontSize = 84;
             label->coinIcon =
                 row.CreateChild("CoinIcon", LayoutRect::Point({0.5f, 0.5f}, {}, {84, 84}));
             label->adsIcon =
                 row.CreateChild("AdsIcon", LayoutRect::Point({0.5f, 0.5f}, {}, {84, 84}));
             label->sentence = root.CreateChild("Sentence").AddComponent<Text>();
             label->row = group;
         }});
    // Takes the midpoint between the left edge of the amount and the right edge of the given icon,
    // relative to the label's own position. Edges at -90 and 90 give 0, which means centred; pass
    // the icon that is visible for the current price.
    auto centreOfGroup = [&](const ViewObject& icon) {
        const auto first = label->priceText->Object().GetWorldCorners();
        const auto last = icon.GetWorldCorners();
        return (first[0].x + last[2].x) * 0.5f - label->Object().Position().x;
    };
    UserProgress& progress = UserProgress::Current();
    label->SetPrice("Falling", {PriceType::Coins, 150});
    EXPECT_EQ(label->sentence->text, "150 coins to unlock \u00b7 you have 0");
    // SetPrice is not called again: the sentence has to pick up the balance, and further down the
    // progress, from the record's own updates.
    progress.SetCoins(40);
    EXPECT_EQ(label->sentence->text, "150 coins to unlock \u00b7 you have 40");
    progress.SetItemPurchaseProgress("Falling", 1);  // one advertisement watched
    EXPECT_EQ(label->sentence->text, "149 coins to unlock \u00b7 you have 40");
    // Kept as the width of a three-figure amount, "149", to compare with a single figure later.
    const float wide = label->priceText->Object().RectSize().x;
    EXPECT_NEAR(centreOfGroup(*label->coinIcon), 0.0f, 0.5f);

    label->SetPrice("Tap", {PriceType::Ads, 2});
    EXPECT_EQ(label->sentence->text, "Watch 2 ads to unlock");
    // The text's rectangle must shrink with its contents. If it kept the old width, the visible
    // figure and its icon would sit off centre.
    EXPECT_LT(label->priceText->Object().RectSize().x, wide * 0.5f) << "one figure, not three";
    EXPECT_NEAR(centreOfGroup(*label->adsIcon), 0.0f, 0.5f);
}

TEST_F(PriceLabelTest, FollowsProgressUntilDestroyed) {
    label->SetPrice("Rings", {PriceType::Ads, 4});
    UserProgress::Current().SetItemPurchaseProgress("Rings", 3);
    EXPECT_EQ(label->priceText->text, "1");
    // Progress of another item also raises an update, but the amount stays at 4 - 3 = 1 because
    // the label reads its own item.
    UserProgress::Current().SetItemPurchaseProgress("Other", 2);
    EXPECT_EQ(label->priceText->text, "1");

    // Compared as a difference, so the check holds whatever else listens to the record; the label
    // accounts for exactly one subscription.
    size_t listeners = UserProgress::Current().ProgressUpdate().ListenerCount();
    ViewObject::DestroyImmediate(label->Object());
    EXPECT_EQ(UserProgress::Current().ProgressUpdate().ListenerCount(), listeners - 1);
    UserProgress::Current().SetCoins(5);  // nothing left to call
}

}  // namespace
}  // namespace quorvel
