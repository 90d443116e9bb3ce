#pragma once
// The unlock control of a locked mode or theme: it pays the item's price with coins or with
// rewarded advertisements watched to the end, pays out coins for advertisements, and announces
// a completed payment through PurchaseComplete. Recording the item as bought is the caller's
// business.
//
// Every unlock control listens to the advertising service and sees every finished showing;
// only the one whose request flag is set credits it. The scene's buy control is offered only
// for a price in coins that the balance covers, so a tap cannot put the player in debt; the
// payment itself (OnBuyClick) does not check.

#include <string>

#include "platform/AdvertisingService.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "themes/Price.h"

namespace quorvel {

class MonetizeButton : public Component, public AdvertisingListener {
public:
    static constexpr int AdsReward = 25;

    // Scene: starts a rewarded advertisement towards the price (bound at creation).
    Ref<Button> watchAds;
    // Scene, optional: pays the price in coins (bound at creation); shown and hidden here.
    Ref<Button> buyButton;
    // Scene, optional: a rewarded advertisement for coins only (bound at creation).
    Ref<Button> getCoins;

    bool isWatchAdsClicked = false;
    bool isGetCoinsClicked = false;

    const std::string& Item() const { return item; }
    const quorvel::Price& Price() const { return price; }
    // The stored purchase progress of Item; setting it stores it and announces the change.
    int PurchaseProgress() const;
    void SetPurchaseProgress(int value);

    // Raised when the item is paid for.
    Event<>& PurchaseComplete() { return purchaseComplete; }

    void SetPrice(const std::string& item, quorvel::Price price);
    void OnWatchAdsClick();
    void OnBuyClick();
    void OnGetCoinsClick();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshButtons();
    void RefreshBuyButton();

    std::string item;
    quorvel::Price price;
    Event<> purchaseComplete;
    Subscription watchAdsClick;
    Subscription buyClick;
    Subscription getCoinsClick;
    Subscription progressUpdate;
};

}  // namespace quorvel
