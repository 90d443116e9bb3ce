#include "shell/MonetizeButton.h"

#include "platform/Log.h"
#include "platform/PlacementId.h"
#include "platform/ViewObject.h"
#include "progress/UserProgress.h"

namespace quorvel {

void MonetizeButton::Awake() {
    AdvertisingService::Instance().AddListener(*this);
    if (watchAds) watchAdsClick = watchAds->onClick.Subscribe([this] { OnWatchAdsClick(); });
    if (buyButton) buyClick = buyButton->onClick.Subscribe([this] { OnBuyClick(); });
    if (getCoins) getCoinsClick = getCoins->onClick.Subscribe([this] { OnGetCoinsClick(); });
    progressUpdate =
        UserProgress::Current().ProgressUpdate().Subscribe([this] { RefreshBuyButton(); });
}

void MonetizeButton::OnEnable() {
    RefreshButtons();
}

void MonetizeButton::OnDestroy() {
    AdvertisingService::Instance().RemoveListener(*this);
    progressUpdate.Reset();
}

int MonetizeButton::PurchaseProgress() const {
    return UserProgress::Current().GetItemPurchaseProgress(item);
}

void MonetizeButton::SetPurchaseProgress(int value) {
    UserProgress::Current().SetItemPurchaseProgress(item, value);
}

void MonetizeButton::SetPrice(const std::string& newItem, quorvel::Price newPrice) {
    item = newItem;
    price = newPrice;
    RefreshButtons();
    // Whatever the price type: a free item, or one whose advertisements were all watched
    // before a restart, completes as soon as it is offered.
    if (PurchaseProgress() >= price.value) purchaseComplete.Raise();
}

void MonetizeButton::RefreshButtons() {
    if (watchAds) watchAds->Object().SetActive(true);
    RefreshBuyButton();
}

void MonetizeButton::RefreshBuyButton() {
    if (!buyButton) return;
    bool affordable =
        price.type == PriceType::Coins && UserProgress::Current().Coins() >= price.value;
    buyButton->Object().SetActive(affordable);
}

void MonetizeButton::OnWatchAdsClick() {
    isWatchAdsClicked = true;
    AdvertisingService::Instance().Show(PlacementId::RewardedVideo);
}

void MonetizeButton::OnGetCoinsClick() {
    isGetCoinsClicked = true;
    AdvertisingService::Instance().Show(PlacementId::RewardedVideo);
}

void MonetizeButton::OnBuyClick() {
    UserProgress& progress = UserProgress::Current();
    // The balance saturates at 0: a price it does not cover would be paid only in part.
    if (progress.Coins() < price.value) return;
    progress.AddCoins(-price.value);
    purchaseComplete.Raise();
}

void MonetizeButton::OnAdsReady(const std::string& placementId) {
    if (placementId == PlacementId::RewardedVideo) RefreshButtons();
}

void MonetizeButton::OnAdsDidError(const std::string& message) {
    Log::Error(message);
}

void MonetizeButton::OnAdsDidStart(const std::string&) {}

void MonetizeButton::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
    // Skipped and failed showings leave the request standing for the next finished one.
    if (placementId != PlacementId::RewardedVideo || result != ShowResult::Finished) return;
    UserProgress& progress = UserProgress::Current();
    if (isWatchAdsClicked) {
        isWatchAdsClicked = false;
        SetPurchaseProgress(PurchaseProgress() + 1);
        if (PurchaseProgress() >= price.value) purchaseComplete.Raise();
        progress.AddCoins(AdsReward);
    } else if (isGetCoinsClicked) {
        isGetCoinsClicked = false;
        progress.AddCoins(AdsReward);
        RefreshButtons();
    }
}

}  // namespace quorvel
