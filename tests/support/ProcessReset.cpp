#include "ProcessReset.h"

#include <memory>

#include "platform/AdvertisingService.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NotificationService.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SystemServices.h"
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
