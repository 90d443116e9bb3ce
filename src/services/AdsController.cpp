/*
 * Registers as a listener before initialising, so no readiness announcement is missed, and answers
 * the banner's announcement by showing it unless the no-ads item is bought.
 */
#include "services/AdsController.h"

#include "engine/PlacementId.h"
#include "services/NoAds.h"

namespace quorvel {

void AdsController::Awake() {
    AdvertisingService& ads = AdvertisingService::Instance();
    if (!ads.IsSupported()) return;
    ads.SetBannerPosition(BannerPosition::TopCenter);
    ads.AddListener(*this);
    ads.Initialize(androidGameId, false, false);
}

void AdsController::OnAdsReady(const std::string& placementId) {
    if (IsNoAdsPurchased()) return;
    if (placementId == PlacementId::Banner)
        AdvertisingService::Instance().ShowBanner(PlacementId::Banner);
}

}  // namespace quorvel
