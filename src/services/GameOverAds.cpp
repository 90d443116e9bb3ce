/*
 * Shows the video placement when enabled, unless ads are bought off or no video is ready.
 */
#include "services/GameOverAds.h"

#include "platform/AdvertisingService.h"
#include "platform/PlacementId.h"
#include "services/NoAds.h"

namespace quorvel {

void GameOverAds::OnEnable() {
    if (IsNoAdsPurchased()) return;
    AdvertisingService& ads = AdvertisingService::Instance();
    if (ads.IsReady(PlacementId::Video)) ads.Show(PlacementId::Video);
}

}  // namespace quorvel
