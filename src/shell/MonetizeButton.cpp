#include "shell/MonetizeButton.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlacementId.h"
#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "progress/ClampedCount.h"
#include "progress/UserProgress.h"
#include "shell/CoinFlight.h"
#include "shell/WaitingFace.h"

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
    RefreshAdControls();
    RefreshBuyButton();
}

void MonetizeButton::RefreshAdControls() {
    const AdvertisingService& service = AdvertisingService::Instance();
    const bool ready = service.IsReady(PlacementId::RewardedVideo);
    for (Button* control : {watchAds.Get(), getCoins.Get()}) {
        if (!control) continue;
        control->SetInteractable(ready);
        if (auto* face = control->GetComponent<WaitingFace>())
            face->Show(!ready, service.IsSupported());
    }
}

void MonetizeButton::RefreshBuyButton() {
    if (!buyButton) return;
    bool affordable =
        price.type == PriceType::Coins && UserProgress::Current().Coins() >= AmountDue(item, price);
    buyButton->Object().SetActive(affordable);
}

void MonetizeButton::OnWatchAdsClick() {
    isWatchAdsClicked = true;
    RequestShowing();
}

void MonetizeButton::OnGetCoinsClick() {
    isGetCoinsClicked = true;
    RequestShowing();
}

void MonetizeButton::RequestShowing() {
    showingRequester = Ref<MonetizeButton>(this);
    AdvertisingService::Instance().Show(PlacementId::RewardedVideo);
    // Not ready any more from now on, though the service tells so only from its next frame.
    RefreshAdControls();
}

void MonetizeButton::PayCoins(const Ref<Button>& from) {
    UserProgress::Current().AddCoins(AdsReward);
    if (!from) return;
    ShowCoinsPaid(Engine::Current().Layer(SceneLayer::Modal), from->Object().Position(), AdsReward);
}

void MonetizeButton::OnBuyClick() {
    // Advertisements are not for sale.
    if (price.type != PriceType::Coins) return;
    UserProgress& progress = UserProgress::Current();
    // The balance saturates at 0: a price it does not cover would be paid only in part.
    int due = AmountDue(item, price);
    if (progress.Coins() < due) return;
    progress.AddCoins(-due);
    purchaseComplete.Raise();
}

void MonetizeButton::OnAdsReady(const std::string& placementId) {
    if (placementId == PlacementId::RewardedVideo)
        RefreshButtons();
    else
        RefreshAdControls();
}

void MonetizeButton::OnAdsDidError(const std::string& message) {
    Log::Error(message);
}

// Any full-screen showing, ours or not, takes the rewarded placement's readiness away while it
// lasts.
void MonetizeButton::OnAdsDidStart(const std::string&) {
    RefreshAdControls();
}

void MonetizeButton::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
    RefreshAdControls();
    // Another control's showing, or one nobody here asked for: not ours to credit.
    if (placementId != PlacementId::RewardedVideo || showingRequester != this) return;
    showingRequester.Reset();
    // Skipped and failed showings leave the request standing for this control's next one.
    if (result != ShowResult::Finished) return;
    if (isWatchAdsClicked) {
        isWatchAdsClicked = false;
        SetPurchaseProgress(AddClamped(PurchaseProgress(), 1));
        if (PurchaseProgress() >= price.value) purchaseComplete.Raise();
        PayCoins(watchAds);
    } else if (isGetCoinsClicked) {
        isGetCoinsClicked = false;
        PayCoins(getCoins);
        RefreshButtons();
    }
}

}  // namespace quorvel
