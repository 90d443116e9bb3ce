#include "ProcessReset.h"

#include <memory>

#include "engine/AdvertisingService.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NotificationService.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SystemServices.h"
#include "progress/ProgressTesting.h"
#include "services/ShowAds.h"
#include "themes/ThemeController.h"

namespace quorvel::testing {

void ResetProcess() {
    // The registry and the record listen to each other and to the store: drop them first.
    ThemeController::ResetForTests();
    // Before the store, which it may still write to.
    NotificationService::Install(nullptr);
    PrefStore::Install(std::make_unique<MemoryPrefStore>());
    ResetUserProgress();
    AdvertisingService::Install(nullptr);
    AudioDevice::Install(nullptr);
    AudioMixer::Main() = AudioMixer{};
    SystemServices::InstallUrlOpener(nullptr);
    SystemServices::ClearQuitRequest();
    Random::Seed(DefaultSeed);
    Log::SetSink({});
    Resources::SetAssetsDirectory(QUORVEL_SOURCE_DIR "/assets");
    Resources::ClearTemplates();
    ShowAds::lastAdsTime = 0.0;
}

}  // namespace quorvel::testing
