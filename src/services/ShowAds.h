#pragma once
// An interstitial that scene controls may ask for at any time, but at most once every
// `interval` seconds of unscaled time across all of them and across scene reloads. The pace
// starts at the launch of the process, so none shows during the first interval.

#include "engine/Component.h"

namespace quorvel {

class ShowAds : public Component {
public:
    float interval = 30.0f;
    // Unscaled time of the last interstitial shown through any ShowAds; lives for the process.
    static inline double lastAdsTime = 0.0;

    void Show();
};

}  // namespace quorvel
