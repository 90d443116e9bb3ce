#pragma once
// The placement names the game passes to the advertising service.

namespace quorvel {

struct PlacementId {
    static constexpr const char* Video = "Interstitial_Android";
    static constexpr const char* RewardedVideo = "Rewarded_Android";
    static constexpr const char* Banner = "Banner_Android";
};

}  // namespace quorvel
