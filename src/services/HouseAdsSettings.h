#pragma once
// What the house advertising service shows and how long: read from assets/ads.json, so the
// timings and the invitations can change without touching code.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace quorvel {

struct HouseAdCard {
    std::string title;
    // One line per '\n'; a card is a poster, not a page.
    std::string text;
    // Optional sprite under assets/sprites/ shown above the title.
    std::string sprite;
    // What it invites to must exist: the carousel's preset of that name (a mode, or the mode a
    // feature belongs to), and the scene object of that name (a control of the feature). Empty
    // asks for nothing.
    std::string mode;
    std::string sceneObject;
};

struct HouseAdsSettings {
    // Seconds of unscaled time from initialisation, or from the end of a showing, until a
    // placement is ready.
    float readyDelaySeconds = 1.5f;
    float interstitialCountdownSeconds = 5.0f;
    float rewardedSeconds = 8.0f;
    float bannerHeight = 150.0f;  // layout units
    ColorRgba backdropColor{0.0f, 0.0f, 0.0f, 0.8f};
    ColorRgba cardColor{0.17f, 0.18f, 0.26f, 1.0f};
    ColorRgba titleColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRgba textColor{0.85f, 0.86f, 0.9f, 1.0f};
    ColorRgba accentColor{1.0f, 0.72f, 0.01f, 1.0f};
    ColorRgba bannerColor{0.12f, 0.13f, 0.2f, 1.0f};
    std::vector<HouseAdCard> cards;

    // The record "ads" of the resources; members that are missing or of the wrong type keep
    // the values above (the resource loader logs a missing or broken file). Cards for a mode the
    // carousel ("presets") does not hold are left out.
    static HouseAdsSettings Load();
};

}  // namespace quorvel
