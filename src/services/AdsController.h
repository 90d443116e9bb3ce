#pragma once
// Starts the advertising service when the scene is built and puts the banner up at the top as
// soon as it is ready. It stays registered for the life of the service; a rebuilt scene's
// controller registers and initialises again (the service forgets destroyed listeners).

#include <string>

#include "engine/AdvertisingService.h"
#include "engine/Component.h"

namespace quorvel {

class AdsController : public Component, public AdvertisingListener {
public:
    // The app's identifiers with the advertising service, settings of the scene.
    std::string iOSGameId;
    std::string androidGameId;
    std::string otherGameId;

    const std::string& GameId() const { return androidGameId; }

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidFinish(const std::string&, ShowResult) override {}

protected:
    void Awake() override;
};

}  // namespace quorvel
