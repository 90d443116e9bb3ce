#pragma once
// The purchased item that turns the banner and interstitials off (rewarded advertisements stay,
// the player asks for those).

namespace quorvel {

inline constexpr const char* NoAdsItem = "no_ads";

bool IsNoAdsPurchased();

}  // namespace quorvel
