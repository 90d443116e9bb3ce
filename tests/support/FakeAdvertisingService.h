#pragma once
// Test double of the advertising service: it records what the game asks of it, and the test
// plays the service's part by reporting readiness, errors and the end of showings. The test
// is the engine's frame here, so its reports reach the listeners at once.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/AdvertisingService.h"

namespace quorvel {

class FakeAdvertisingService : public AdvertisingService {
public:
    struct InitializeCall {
        std::string gameId;
        bool testMode;
        bool perPlacementLoading;
    };

    bool supported = true;
    std::set<std::string> ready;
    std::optional<BannerPosition> bannerPosition;
    std::vector<InitializeCall> initializeCalls;
    std::vector<std::string> shown;
    std::vector<std::string> bannersShown;

    bool IsSupported() const override { return supported; }
    void SetBannerPosition(BannerPosition position) override { bannerPosition = position; }
    void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading) override {
        initializeCalls.push_back({gameId, testMode, perPlacementLoading});
    }
    bool IsReady(const std::string& placementId) const override {
        return ready.count(placementId) != 0;
    }
    void Show(const std::string& placementId) override { shown.push_back(placementId); }
    void ShowBanner(const std::string& placementId) override {
        bannersShown.push_back(placementId);
    }

    void ReportReady(const std::string& placementId) {
        ready.insert(placementId);
        NotifyReady(placementId);
    }
    void ReportError(const std::string& message) { NotifyError(message); }
    void ReportStart(const std::string& placementId) { NotifyStart(placementId); }
    void ReportFinish(const std::string& placementId, ShowResult result) {
        NotifyFinish(placementId, result);
    }
};

}  // namespace quorvel
