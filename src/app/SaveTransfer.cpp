/*
 * Moves saves between the live store and either a file in the data folder or the platform's
 * carrier. A change to the live store is not made at once: Import from the file and ResetProgress
 * leave a text in Pending and ask for a new scene, and ApplyPending then alters the store and
 * unloads the records that were built on it. The folder, its functions and the carrier are shared
 * state, so SetFiles and SetCarrier have to run before anything that uses them.
 */
#include "app/SaveTransfer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/SaveCommands.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NotificationService.h"
#include "engine/PrefStore.h"
#include "engine/ReducedMotion.h"
#include "engine/Scene.h"
#include "engine/Vibration.h"
#include "progress/Statistics.h"
#include "progress/UserProgress.h"
#include "shell/SfxButton.h"
#include "themes/ThemeController.h"

namespace quorvel::save_transfer {

namespace {

constexpr const char* FileName = "quorvel-saves.json";

Files& Current() {
    static Files files;
    return files;
}

Carrier& TheCarrier() {
    static Carrier carrier;
    return carrier;
}

// What the next scene applies: saves to import, or an empty text for a reset.
std::optional<std::string>& Pending() {
    static std::optional<std::string> pending;
    return pending;
}

// An import cannot be mistaken for a reset, whose text is empty: it has passed the trial in
// Import, which refuses a text without a progress record.
void Rebuild(std::string saves) {
    Pending() = std::move(saves);
    Scene::ReloadScene();
}

}  // namespace

void SetFiles(Files files) {
    Current() = std::move(files);
}

void SetCarrier(Carrier carrier) {
    TheCarrier() = std::move(carrier);
}

std::string CarrierPlace() {
    return TheCarrier().where;
}

std::pair<std::string, std::string> FileFolderAndName() {
    if (Current().folder.empty()) return {};
    return {Current().folder, FileName};
}

std::string FilePath() {
    const auto [folder, name] = FileFolderAndName();
    return folder.empty() ? "" : files::Join(folder, name);
}

std::string Export() {
    // A carrier goes before the folder. Export and Import each test their own function, so a
    // platform may supply just one.
    if (TheCarrier().exportSaves) return TheCarrier().exportSaves();
    const std::string path = FilePath();
    if (path.empty()) return "No data folder: saves are kept for this run only";
    if (!files::Write(path, DumpSaves(PrefStore::Current()))) return "Could not write the file";
    return "Saves exported";
}

std::string Import() {
    if (TheCarrier().importSaves) return TheCarrier().importSaves();
    const std::string path = FilePath();
    if (path.empty() || !Current().read) return "No data folder to import from";
    if (!files::Exists(path)) return "No exported saves in the folder";
    std::string text;
    if (!Current().read(path, text).empty()) return "Could not read the file";
    // Checked on a copy now, so a file that is not saves leaves the game as it is.
    MemoryPrefStore trial;
    std::string report;
    // ImportSaves stops when `where` is empty, so the trial names a dummy place although it keeps
    // nothing.
    const KeepCopy nothing = [](const std::string&) { return KeptCopy{"-", ""}; };
    if (ImportSaves(trial, text, report, nothing) != 0) return "The file does not hold saves";
    Rebuild(std::move(text));
    return "Saves imported";
}

void ResetProgress() {
    Rebuild("");
}

const std::vector<std::string>& KeptByReset() {
    static const std::vector<std::string> kept = {SfxButton::StoreKey, ReducedMotion::StoreKey,
                                                  Vibration::StoreKey,
                                                  NotificationService::StoreKey};
    return kept;
}

void ApplyPending() {
    if (!Pending()) return;
    // Moving the string out leaves the optional engaged, so it is also reset. That happens before
    // the request is applied: an import that fails is logged once and not tried again with the
    // next scene.
    const std::string saves = std::move(*Pending());
    Pending().reset();
    PrefStore& store = PrefStore::Current();
    if (saves.empty()) {
        for (const std::string& key : store.Keys()) {
            const auto& kept = KeptByReset();
            if (std::find(kept.begin(), kept.end(), key) == kept.end()) store.DeleteKey(key);
        }
    } else {
        // A copy of the saves it replaces is kept first, as for --import-saves.
        std::string report;
        if (ImportSaves(store, saves, report, Current().keep) != 0) Log::Error(report);
    }
    // The registry listens to the record, so it goes first.
    ThemeController::Unload();
    UserProgress::Unload();
    Statistics::Unload();
}

}  // namespace quorvel::save_transfer
