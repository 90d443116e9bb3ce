/*
 * Holds the process's one advertising service and hands its events on to the listeners. The four
 * Notify helpers all go through NotifyAll, which walks a copy of the list and checks before each
 * call that the listener is still wanted. Whether a listener still exists is read from the
 * LifeAnchor stored when it was added.
 */
#include "engine/AdvertisingService.h"

#include <algorithm>

namespace quorvel {

namespace {

// A device without advertising: the game runs, it just never shows an advertisement.
class NoAdvertisingService : public AdvertisingService {
public:
    bool IsSupported() const override { return false; }
    void SetBannerPosition(BannerPosition) override {}
    void Initialize(const std::string&, bool, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
};

// Built on first use and never left null, as Install puts the fallback in place of nullptr;
// Instance relies on this when it dereferences.
std::unique_ptr<AdvertisingService>& Slot() {
    static std::unique_ptr<AdvertisingService> service = std::make_unique<NoAdvertisingService>();
    return service;
}

// An untracked listener always counts as alive, so it must be removed before it is destroyed. For
// a tracked one a successful lock is not enough: the anchor's flag must be set too.
bool Alive(bool tracked, const std::weak_ptr<LifeAnchor>& anchor) {
    if (!tracked) return true;
    auto locked = anchor.lock();
    return locked && locked->alive;
}

}  // namespace

AdvertisingService& AdvertisingService::Instance() {
    return *Slot();
}

// The replaced service is destroyed here along with its list, so references from Instance must not
// be kept across this call, and listeners have to be added again.
void AdvertisingService::Install(std::unique_ptr<AdvertisingService> service) {
    Slot() = service ? std::move(service) : std::make_unique<NoAdvertisingService>();
}

void AdvertisingService::AddListener(AdvertisingListener& listener) {
    // Dead entries go first: a new listener at a dead one's address would otherwise pass for a
    // duplicate and never be registered.
    std::erase_if(listeners_, [](const Entry& e) { return !Alive(e.tracked, e.anchor); });
    for (const Entry& e : listeners_)
        if (e.listener == &listener) return;
    Entry entry{&listener, false, {}};
    if (auto* trackable = dynamic_cast<Trackable*>(&listener)) {
        entry.tracked = true;
        entry.anchor = trackable->Anchor();
    }
    listeners_.push_back(std::move(entry));
}

void AdvertisingService::RemoveListener(AdvertisingListener& listener) {
    std::erase_if(listeners_, [&listener](const Entry& e) { return e.listener == &listener; });
}

size_t AdvertisingService::ListenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const Entry& e) { return Alive(e.tracked, e.anchor); });
}

bool AdvertisingService::IsRegisteredAndAlive(const AdvertisingListener* listener) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [listener](const Entry& e) {
        return e.listener == listener && Alive(e.tracked, e.anchor);
    });
}

template <typename Call>
void AdvertisingService::NotifyAll(const Call& call) {
    // A callback may add or remove listeners, which would invalidate iteration over the list
    // itself. One added during the walk is first called at the next event.
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
        // Checked against the snapshot's anchor too: a listener destroyed by an earlier
        // callback may leave its address to a newcomer.
        if (!Alive(e.tracked, e.anchor) || !IsRegisteredAndAlive(e.listener)) continue;
        call(*e.listener);
    }
}

void AdvertisingService::NotifyReady(const std::string& placementId) {
    NotifyAll([&](AdvertisingListener& l) { l.OnAdsReady(placementId); });
}

void AdvertisingService::NotifyError(const std::string& message) {
    NotifyAll([&](AdvertisingListener& l) { l.OnAdsDidError(message); });
}

void AdvertisingService::NotifyStart(const std::string& placementId) {
    NotifyAll([&](AdvertisingListener& l) { l.OnAdsDidStart(placementId); });
}

void AdvertisingService::NotifyFinish(const std::string& placementId, ShowResult result) {
    NotifyAll([&](AdvertisingListener& l) { l.OnAdsDidFinish(placementId, result); });
}

}  // namespace quorvel
