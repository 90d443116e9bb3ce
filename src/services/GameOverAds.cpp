#include "services/GameOverAds.h"

#include "platform/AdvertisingService.h"
#include "services/NoAds.h"
#include "platform/PlacementId.h"

namespace quorvel {

void GameOverAds::OnEnable() {
    if (IsNoAdsPurchased()) return;
    AdvertisingService& ads = AdvertisingService::Instance();
    if (ads.IsReady(PlacementId::Video)) ads.Show(PlacementId::Video);
}

}  // namespace quorvel
