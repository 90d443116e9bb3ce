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

TEST_F(PriceLabelTest, FollowsProgressUntilDestroyed) {
    label->SetPrice("Rings", {PriceType::Ads, 4});
    UserProgress::Current().SetItemPurchaseProgress("Rings", 3);
    EXPECT_EQ(label->priceText->text, "1");
    UserProgress::Current().SetItemPurchaseProgress("Other", 2);
    EXPECT_EQ(label->priceText->text, "1");

    size_t listeners = UserProgress::Current().ProgressUpdate().ListenerCount();
    ViewObject::DestroyImmediate(label->Object());
    EXPECT_EQ(UserProgress::Current().ProgressUpdate().ListenerCount(), listeners - 1);
    UserProgress::Current().SetCoins(5);  // nothing left to call
}

}  // namespace
}  // namespace quorvel
