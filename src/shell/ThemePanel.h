#pragma once
// The panel in which the player browses the current mode's themes, previews any of them on the
// whole screen (locked ones too), and unlocks a locked one with its own unlock control. Leaving
// the panel always returns to a theme that may be kept, and stores it as the mode's theme.
//
// While it is open it holds the game's time for a reason of its own. It slides in when shown
// and out when hidden; a tile tapped while it slides out changes nothing, as leaving has
// restored the theme already.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Routine.h"
#include "engine/ViewTemplate.h"
#include "shell/MonetizeButton.h"
#include "shell/Panel.h"
#include "shell/PriceLabel.h"
#include "shell/ThemePreview.h"
#include "themes/ThemesCollection.h"

namespace quorvel {

class ThemePanel : public Panel {
public:
    static constexpr const char* TimeHold = "ThemePanel";
    // Triggers of `transition`.
    static constexpr const char* ShowTrigger = "Show";
    static constexpr const char* HideTrigger = "Hide";
    static constexpr size_t maxPresetsCount = ThemesCollection::MaxThemes;

    ViewTemplate themePreviewTemplate;
    Ref<ViewObject> themePreviewParent;
    Ref<ViewObject> playButton;
    // Its own, never the game selector's: each treats a completion as its own item's purchase.
    Ref<MonetizeButton> monetizeButton;
    // Optional: what is still due on the theme offered, beside the unlock control.
    Ref<PriceLabel> priceLabel;
    // Optional: plays ShowTrigger when the content appears and HideTrigger before it goes.
    Ref<Animator> transition;
    // Optional: views under the panel that would compete with it (a locked mode's own offer
    // with its own "Watch ad", the game-over panel), left undrawn while it is open. Only their
    // drawing changes: they are not disabled, so nothing that runs on enabling runs again.
    Ref<ViewObject> covered;

    std::vector<Ref<ThemePreview>> previews;
    std::shared_ptr<const ThemePreset> lastAvailableTheme;

    void Show() override;
    void Hide() override;
    void UpdatePresets();
    void UpdateButtons();
    void OnThemeClick(ThemePreview& preview);
    void OnPurchaseComplete();

protected:
    void Awake() override;
    void Start() override;

private:
    static bool IsAvailable(const ThemePreset& theme);
    void CreatePreviews();
    void FinishHiding();
    Routine FinishHidingAfterTransition();

    bool open = false;
    std::vector<Subscription> previewClicks;
    Subscription purchaseComplete;
};

}  // namespace quorvel
