#pragma once
// A control that takes the player's last move back. A press pays the price in coins when the
// balance covers it, else asks for one rewarded advertisement and takes the move back only
// when that showing is watched to the end. It shows what a press costs (the coin and the
// price, or the advertisement's icon) and a quiet look whenever a press would do nothing: no
// move to take back or one still running (dimmed), or the balance short with no advertisement
// ready (its waiting face, as the unlock controls show it).
//
// What can be taken back, and the taking back itself, are the scene's: it binds them.

#include <functional>

#include "engine/AdvertisingService.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"

namespace quorvel {

class TakeBackButton : public Component, public AdvertisingListener {
public:
    // Bound at creation.
    Ref<Button> button;
    Ref<Text> priceText;
    Ref<ViewObject> coinIcon;
    Ref<ViewObject> adsIcon;
    int price = 0;
    // Whether the last move can be taken back now.
    std::function<bool()> offered;
    // Takes it back, charging this many coins.
    std::function<void(int coins)> takeBack;

    // What a press does now.
    enum class Offer { Nothing, Coins, Advertisement, Waiting };
    Offer Current() const;

    void OnClick();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    Subscription click;
    Subscription progressUpdate;
    // Our own request is showing: its end is ours to credit, and only its end.
    bool requested = false;
    Offer shown = Offer::Nothing;
    bool refreshed = false;
};

}  // namespace quorvel
