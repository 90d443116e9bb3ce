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

// A layer's headers are reachable exactly from the programs that link it, so what a program
// can include tells which layers' services it has to reset.
#if __has_include("progress/ProgressTesting.h")
#define QUORVEL_RESETS_PROGRESS
#include "progress/Daily.h"
#include "progress/ProgressTesting.h"
#endif
#if __has_include("themes/ThemeController.h")
#define QUORVEL_RESETS_THEMES
#include "themes/ThemeController.h"
#endif
#if __has_include("services/ShowAds.h")
#define QUORVEL_RESETS_SERVICES
#include "services/ShowAds.h"
#endif

namespace quorvel::testing {

void ResetProcess() {
#ifdef QUORVEL_RESETS_THEMES
    // The registry and the record listen to each other and to the store: drop them first.
    ThemeController::ResetForTests();
#endif
    // Before the store, which it may still write to.
    NotificationService::Install(nullptr);
    PrefStore::Install(std::make_unique<MemoryPrefStore>());
#ifdef QUORVEL_RESETS_PROGRESS
    ResetUserProgress();
    daily::ChooseFree();
    SetToday(std::nullopt);
#endif
    AdvertisingService::Install(nullptr);
    AudioDevice::Install(nullptr);
    AudioMixer::Main() = AudioMixer{};
    SystemServices::InstallUrlOpener(nullptr);
    SystemServices::InstallTextSharer(nullptr);
    SystemServices::ClearQuitRequest();
    Random::Seed(DefaultSeed);
    Log::SetSink({});
    Resources::SetAssetsDirectory(QUORVEL_SOURCE_DIR "/assets");
    Resources::ClearTemplates();
#ifdef QUORVEL_RESETS_SERVICES
    ShowAds::lastAdsTime = 0.0;
#endif
}

}  // namespace quorvel::testing
