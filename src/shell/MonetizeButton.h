#pragma once
// The unlock control of a locked mode or theme: it pays the item's price with coins or with
// rewarded advertisements watched to the end, pays out coins for advertisements, and announces
// a completed payment through PurchaseComplete. Recording the item as bought is the caller's
// business.
//
// Every unlock control listens to the advertising service and sees every finished showing;
// a finished showing is credited once, to the control whose request started it, and there to
// its pending request (a request whose showing was skipped or failed waits for that control's
// next finished showing). The buy control charges what is still due, the amount its price
// label shows, and is offered only for a coin price the balance covers.
//
// The controls that start an advertisement take presses only while one is ready, and show a
// WaitingFace (when they carry one) meanwhile. Readiness changes only with the service's
// callbacks (ready, a showing's start and end), so each of them refreshes the controls. The
// coins a showing pays fly from the control that asked for it to the balance, in the scene's
// modal layer, above the lock offer and the panels.

#include <string>

#include "engine/AdvertisingService.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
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
    void RefreshAdControls();
    void RequestShowing();
    void PayCoins(const Ref<Button>& from);

    // The control whose request started the rewarded showing in progress: the only one that
    // may credit its end. Null once that showing has ended.
    static inline Ref<MonetizeButton> showingRequester;

    std::string item;
    quorvel::Price price;
    Event<> purchaseComplete;
    Subscription watchAdsClick;
    Subscription buyClick;
    Subscription getCoinsClick;
    Subscription progressUpdate;
};

}  // namespace quorvel
