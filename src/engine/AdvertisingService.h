#pragma once
// The phone's advertising service as the game sees it: placements by name (banner,
// interstitial, rewarded) and listeners that hear back about readiness, errors and showings.
//
// Every callback reaches every registered listener on the main thread, from the engine's
// frame, never from inside the call that caused it: the listeners change the progress record
// and the scene without locks. An implementation gets this by posting through the Notify
// helpers only from its own per-frame step.
//
// One service serves the whole process (it survives scene reloads); tests install their own.

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace quorvel {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

enum class BannerPosition { TopCenter, BottomCenter };

class AdvertisingListener {
public:
    virtual ~AdvertisingListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    // The installed service; until one is installed, that of a device without advertising
    // (not supported, nothing ever ready, nothing shown).
    static AdvertisingService& Instance();
    // Replaces the process-wide service; nullptr brings back the one without advertising.
    static void Install(std::unique_ptr<AdvertisingService> service);

    virtual bool IsSupported() const = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;

    // Adding a listener twice keeps one registration. A listener that is a component (or any
    // other Ref-able object) is skipped once destroyed, so a listener that never removes
    // itself cannot be called after its end.
    void AddListener(AdvertisingListener& listener);
    void RemoveListener(AdvertisingListener& listener);
    size_t ListenerCount() const;

    virtual void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoading) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Starts a full-screen showing; its end is reported through OnAdsDidFinish.
    virtual void Show(const std::string& placementId) = 0;
    // Shows that placement's banner at the set position; it stays.
    virtual void ShowBanner(const std::string& placementId) = 0;

protected:
    // Main thread, from the engine's frame. Walks a snapshot of the listeners: one removed
    // by an earlier listener's callback is not called.
    void NotifyReady(const std::string& placementId);
    void NotifyError(const std::string& message);
    void NotifyStart(const std::string& placementId);
    void NotifyFinish(const std::string& placementId, ShowResult result);

private:
    struct Entry {
        AdvertisingListener* listener;
        bool tracked;  // the listener is a Trackable: honour its lifetime
        std::weak_ptr<LifeAnchor> anchor;
    };
    template <typename Call>
    void NotifyAll(const Call& call);
    bool IsRegisteredAndAlive(const AdvertisingListener* listener) const;

    std::vector<Entry> listeners_;
};

}  // namespace quorvel
