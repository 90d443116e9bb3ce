/*
 * Asks for the video placement only when it is ready, and not at all after the no-ads purchase.
 */
#include "services/GameOverAds.h"

#include "engine/AdvertisingService.h"
#include "engine/PlacementId.h"
#include "services/NoAds.h"

namespace quorvel {

void GameOverAds::Offer() {
    if (IsNoAdsPurchased()) return;
    AdvertisingService& ads = AdvertisingService::Instance();
    if (ads.IsReady(PlacementId::Video)) ads.Show(PlacementId::Video);
}

}  // namespace quorvel
