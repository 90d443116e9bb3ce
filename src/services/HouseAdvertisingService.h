#pragma once
// The game's own advertising service: it needs no network and advertises Quorvel itself.
// Placements become ready a moment after initialisation and again a moment after each of
// their showings. A showing is a full-screen card over the game with a countdown: an
// interstitial can be closed once its countdown has run out (finished); a rewarded card can
// be closed at any time and counts as finished only when watched to the end (skipped
// otherwise). Showing what is not ready reports an error and a failed finish. The banner is a
// strip at the top or bottom edge that stays, of the scene's banner layer when it has one (the
// part of the window the scene gives it), framed and tagged as an advertisement.
//
// Its views live in one object in the scene's advertising layer, which draws over everything
// else. That object is the service's frame: timers run there in unscaled time (a
// locked mode stops scaled time, and rewarded cards are watched exactly then) and callbacks
// are delivered there. A scene reload destroys it; the next call of the scene's
// controls builds it again with the banner and any card still in progress.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AdvertisingService.h"
#include "engine/ViewObject.h"
#include "services/AdsCardView.h"
#include "services/HouseAdsSettings.h"

namespace quorvel {

class HouseAdvertisingService : public AdvertisingService {
public:
    static constexpr const char* LayerName = "AdsLayer";
    static constexpr const char* BannerMarkName = "AdsBannerMark";
    static constexpr const char* BannerName = "AdsBanner";

    explicit HouseAdvertisingService(HouseAdsSettings settings = HouseAdsSettings::Load());
    ~HouseAdvertisingService() override;

    bool IsSupported() const override { return true; }
    void SetBannerPosition(BannerPosition position) override;
    // The house service has no account and no test mode, so the arguments change nothing.
    void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void ShowBanner(const std::string& placementId) override;

    const HouseAdsSettings& Settings() const { return settings_; }

private:
    friend class HouseAdsLayer;

    enum class Kind { Interstitial, Rewarded, Banner };
    struct Placement {
        std::string id;
        Kind kind;
        bool ready = false;
        std::optional<float> loadingLeft;  // seconds until ready, while loading
    };
    struct Showing {
        std::string placementId;
        Kind kind;
        float secondsLeft;
        size_t card;
    };

    Placement* Find(const std::string& placementId);
    const Placement* Find(const std::string& placementId) const;
    void StartLoading(Placement& placement);
    void Post(std::function<void()> callback);
    void Fail(const std::string& placementId, const std::string& message);

    // The layer's per-frame step.
    void Advance(float unscaledSeconds);
    void EnsureLayer();
    void BuildCard();
    void RefreshCard();
    void BuildBanner();
    void CloseCard();

    HouseAdsSettings settings_;
    std::vector<Placement> placements_;
    std::optional<Showing> showing_;
    size_t nextCard_ = 0;
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
    bool bannerShown_ = false;
    std::deque<std::function<void()>> pending_;

    Ref<ViewObject> layer_;
    Ref<AdsCardView> card_;
    Ref<ViewObject> banner_;
};

}  // namespace quorvel
