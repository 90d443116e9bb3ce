#pragma once
// The registry of the current mode's themes and of the theme in force. One per process: it
// outlives scene reloads, so a reloaded scene comes back in the same theme. It follows the
// progress record: when the current mode changes it loads that mode's collection and the theme
// stored in the mode's state (the first theme when there is none).
//
// Before any mode has been chosen (a first run, before the selector sets the current mode) it
// holds no themes and CurrentTheme() is null; painters skip painting until ThemeChanged.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "themes/ThemePreset.h"

namespace quorvel {

class ThemeController {
    // Only Instance() makes one.
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    static ThemeController& Instance();
    // The registry if something has asked for it already; nullptr otherwise (never creates).
    static ThemeController* Existing();
    explicit ThemeController(CreationKey);

    ThemeController(const ThemeController&) = delete;
    ThemeController& operator=(const ThemeController&) = delete;

    std::shared_ptr<const ThemePreset> CurrentTheme() const { return currentTheme; }
    // Raises ThemeChanged, also when the theme is the one in force. A null theme is ignored.
    void SetCurrentTheme(std::shared_ptr<const ThemePreset> theme);
    // A copy: callers cannot change the registry's list.
    std::vector<std::shared_ptr<const ThemePreset>> GetThemes() const { return themes; }
    bool IsThemePurchased(const ThemePreset& theme) const;
    // Records the purchase by name (so a theme of that name is unlocked in every mode), then
    // raises ThemePurchased.
    void OnThemePurchased(const ThemePreset& theme);
    // Stores the theme in force as the current mode's theme.
    void SaveCurrentTheme();

    Event<const ThemePreset&> ThemeChanged;
    Event<const ThemePreset&> ThemePurchased;

    // Drops the registry (after the saves were replaced under it); the next Instance() builds a
    // fresh one against the progress record then in force.
    static void Unload();
    // TESTS ONLY: drops the registry so the next Instance() builds a fresh one against the
    // progress record then in force. Handlers subscribed to the old one are dropped with it.
    static void ResetForTests();

private:
    void OnProgressUpdate();
    void LoadThemes();

    std::vector<std::shared_ptr<const ThemePreset>> themes;
    std::shared_ptr<const ThemePreset> currentTheme;
    std::string currentGameId;
    // Collections whose refused themes were reported: once each per run, however often the
    // carousel comes back to their mode.
    std::set<std::string> reportedCollections;
    Subscription progressSubscription;
};

}  // namespace quorvel
