#include "themes/ThemeController.h"

#include <cctype>
#include <stdexcept>

#include "engine/Log.h"
#include "progress/UserProgress.h"
#include "themes/ThemesCollection.h"

namespace quorvel {

namespace {
std::unique_ptr<ThemeController>& Slot() {
    static std::unique_ptr<ThemeController> slot;
    return slot;
}
}  // namespace

ThemeController& ThemeController::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ThemeController>(CreationKey{});
    return *slot;
}

ThemeController* ThemeController::Existing() {
    return Slot().get();
}

void ThemeController::Unload() {
    Slot().reset();
}

void ThemeController::ResetForTests() {
    Unload();
}

ThemeController::ThemeController(CreationKey) {
    LoadThemes();
    progressSubscription =
        UserProgress::Current().ProgressUpdate().Subscribe([this] { OnProgressUpdate(); });
}

void ThemeController::SetCurrentTheme(std::shared_ptr<const ThemePreset> theme) {
    if (!theme) return;
    currentTheme = std::move(theme);
    // Handlers may replace the theme in force; keep the one being announced alive.
    std::shared_ptr<const ThemePreset> announced = currentTheme;
    ThemeChanged.Raise(*announced);
}

bool ThemeController::IsThemePurchased(const ThemePreset& theme) const {
    return UserProgress::Current().IsItemPurchased(theme.name);
}

void ThemeController::OnThemePurchased(const ThemePreset& theme) {
    UserProgress::Current().OnItemPurchased(theme.name);
    ThemePurchased.Raise(theme);
}

void ThemeController::SaveCurrentTheme() {
    if (currentTheme) UserProgress::Current().SetCurrentThemeId(currentTheme->name);
}

void ThemeController::OnProgressUpdate() {
    // Coins, purchases and stored themes raise the same event: only a new mode reloads.
    if (UserProgress::Current().CurrentGameId() != currentGameId) LoadThemes();
}

void ThemeController::LoadThemes() {
    UserProgress& progress = UserProgress::Current();
    // Taken before loading so that a mode without a collection fails once, not on every
    // later change of the progress record.
    currentGameId = progress.CurrentGameId();
    // No mode chosen yet: nothing to load until the selector picks one.
    if (currentGameId.empty()) return;
    // The id ends up in a file path and may come from the saved record: it must stay a name.
    for (char c : currentGameId) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
            throw std::runtime_error("ThemeController: mode id '" + currentGameId +
                                     "' is not a plain name, no theme collection can match it");
        }
    }

    const std::string path = "Themes/ThemesCollection" + currentGameId;
    ThemesCollection collection = ThemesCollection::Load(path);
    if (!collection.refused.empty() && reportedCollections.insert(path).second)
        Log::Error(collection.refused);
    themes = std::move(collection.themes);
    const std::string stored = progress.CurrentThemeId();
    std::shared_ptr<const ThemePreset> chosen = themes.front();
    for (const auto& theme : themes) {
        if (theme->name == stored) {
            chosen = theme;
            break;
        }
    }
    SetCurrentTheme(std::move(chosen));
}

}  // namespace quorvel
