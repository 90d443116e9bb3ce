#include "shell/TakeBackButton.h"

#include <string>

#include "engine/PlacementId.h"
#include "engine/ViewObject.h"
#include "progress/UserProgress.h"
#include "shell/WaitingFace.h"

namespace quorvel {

void TakeBackButton::Awake() {
    AdvertisingService::Instance().AddListener(*this);
    if (button) click = button->onClick.Subscribe([this] { OnClick(); });
    // A change of the balance shows at once: a press in the same frame may pay with it.
    progressUpdate = UserProgress::Current().ProgressUpdate().Subscribe([this] { Refresh(); });
}

void TakeBackButton::OnDestroy() {
    AdvertisingService::Instance().RemoveListener(*this);
    progressUpdate.Reset();
}

TakeBackButton::Offer TakeBackButton::Current() const {
    if (requested || !offered || !offered()) return Offer::Nothing;
    if (UserProgress::Current().Coins() >= price) return Offer::Coins;
    if (AdvertisingService::Instance().IsReady(PlacementId::RewardedVideo))
        return Offer::Advertisement;
    return Offer::Waiting;
}

// Every frame: a move's end, a take-back, a change of the balance and an advertisement that
// becomes ready all change the offer, and asking costs two comparisons of saved texts.
void TakeBackButton::Update() {
    Refresh();
}

void TakeBackButton::Refresh() {
    const Offer offer = Current();
    if (refreshed && offer == shown) return;
    refreshed = true;
    shown = offer;
    const bool coins = offer != Offer::Advertisement && offer != Offer::Waiting;
    if (button) {
        button->SetInteractable(offer == Offer::Coins || offer == Offer::Advertisement);
        if (auto* face = button->GetComponent<WaitingFace>())
            face->Show(offer == Offer::Waiting, AdvertisingService::Instance().IsSupported());
    }
    if (coinIcon) coinIcon->SetActive(coins);
    if (adsIcon) adsIcon->SetActive(!coins);
    if (priceText) priceText->text = coins ? std::to_string(price) : "Ad";
}

void TakeBackButton::OnClick() {
    switch (Current()) {
        case Offer::Coins:
            if (takeBack) takeBack(price);
            break;
        case Offer::Advertisement:
            requested = true;
            AdvertisingService::Instance().Show(PlacementId::RewardedVideo);
            break;
        case Offer::Nothing:
        case Offer::Waiting:
            break;
    }
    Refresh();
}

void TakeBackButton::OnAdsReady(const std::string&) {}

void TakeBackButton::OnAdsDidError(const std::string&) {}

void TakeBackButton::OnAdsDidStart(const std::string&) {}

void TakeBackButton::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
    if (placementId != PlacementId::RewardedVideo || !requested) return;
    requested = false;
    // A skipped or failed showing pays nothing; the player may ask again.
    if (result == ShowResult::Finished && offered && offered() && takeBack) takeBack(0);
    Refresh();
}

}  // namespace quorvel
