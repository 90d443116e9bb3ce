/*
 * Looks up in the current player's progress whether NoAdsItem was bought.
 */
#include "services/NoAds.h"

#include "progress/UserProgress.h"

namespace quorvel {

bool IsNoAdsPurchased() {
    return UserProgress::Current().IsItemPurchased(NoAdsItem);
}

}  // namespace quorvel
