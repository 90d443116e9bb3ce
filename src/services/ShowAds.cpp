/*
 * Passes a request on only when NoAdsItem is not bought, the interval has passed and the placement
 * is ready.
 */
#include "services/ShowAds.h"

#include "platform/AdvertisingService.h"
#include "platform/PlacementId.h"
#include "platform/Time.h"
#include "services/NoAds.h"

namespace quorvel {

void ShowAds::Show() {
    if (IsNoAdsPurchased()) return;
    double now = Time::UnscaledTime();
    if (now - lastAdsTime < interval) return;
    AdvertisingService& ads = AdvertisingService::Instance();
    if (!ads.IsReady(PlacementId::Video)) return;
    // Set after every check, so a refused request does not restart the interval.
    lastAdsTime = now;
    ads.Show(PlacementId::Video);
}

}  // namespace quorvel
