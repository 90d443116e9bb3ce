/*
 * Asks for a video only if no-ads is not bought, the interval has passed and a video is ready.
 */
#include "services/ShowAds.h"

#include "engine/AdvertisingService.h"
#include "engine/PlacementId.h"
#include "engine/Time.h"
#include "services/NoAds.h"

namespace quorvel {

void ShowAds::Show() {
    if (IsNoAdsPurchased()) return;
    double now = Time::UnscaledTime();
    if (now - lastAdsTime < interval) return;
    AdvertisingService& ads = AdvertisingService::Instance();
    if (!ads.IsReady(PlacementId::Video)) return;
    // Set only past every check, so a call that finds no video ready does not restart the wait.
    lastAdsTime = now;
    ads.Show(PlacementId::Video);
}

}  // namespace quorvel
