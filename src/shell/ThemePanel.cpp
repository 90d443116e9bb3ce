#include "shell/ThemePanel.h"

#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/ViewObject.h"
#include "themes/ThemeController.h"

namespace quorvel {

void ThemePanel::Awake() {
    Panel::Awake();
    // A new panel starts closed: no hold of a panel that was open in a scene now gone stays.
    Time::HoldTime(TimeHold, false);
    if (content) content->SetActive(false);
}

void ThemePanel::Start() {
    CreatePreviews();
}

// At the first frame, or at the first showing when a tap came before it.
void ThemePanel::CreatePreviews() {
    if (!themePreviewParent || !previews.empty()) return;
    for (size_t i = 0; i < maxPresetsCount; ++i) {
        ViewObject& object = Instantiate(themePreviewTemplate, themePreviewParent.Get());
        auto* preview = object.GetComponent<ThemePreview>();
        if (!preview) continue;
        previewClicks.push_back(
            preview->Click.Subscribe([this](ThemePreview& p) { OnThemeClick(p); }));
        object.SetActive(false);
        previews.emplace_back(preview);
    }
}

bool ThemePanel::IsAvailable(const ThemePreset& theme) {
    return theme.price.value <= 0 || ThemeController::Instance().IsThemePurchased(theme);
}

void ThemePanel::Show() {
    open = true;
    CreatePreviews();
    Object().StopAllRoutines();  // a slide-out still playing ends here
    Time::HoldTime(TimeHold, true);

    // What leaving returns to is taken afresh: the mode may have changed since the last
    // opening, and a theme of another mode must never be stored for this one.
    ThemeController& registry = ThemeController::Instance();
    auto inForce = registry.CurrentTheme();
    auto themes = registry.GetThemes();
    lastAvailableTheme = inForce && IsAvailable(*inForce) ? inForce
                         : themes.empty()                 ? nullptr
                                                          : themes.front();
    UpdatePresets();
    Panel::Show();
    if (covered) covered->groupAlpha = 0.0f;
    if (transition) transition->SetTrigger(ShowTrigger);
}

void ThemePanel::UpdatePresets() {
    auto themes = ThemeController::Instance().GetThemes();
    for (size_t i = 0; i < themes.size() && i < previews.size(); ++i) {
        if (!previews[i]) continue;
        previews[i]->SetTheme(themes[i]);
        previews[i]->UpdateTheme();
        previews[i]->Object().SetActive(true);
    }
    if (!purchaseComplete.Active() && monetizeButton) {
        purchaseComplete =
            monetizeButton->PurchaseComplete().Subscribe([this] { OnPurchaseComplete(); });
    }
    UpdateButtons();
}

void ThemePanel::UpdateButtons() {
    auto theme = ThemeController::Instance().CurrentTheme();
    if (!theme) return;
    if (playButton) playButton->SetActive(false);
    if (monetizeButton) monetizeButton->Object().SetActive(false);
    if (IsAvailable(*theme)) {
        lastAvailableTheme = theme;
        if (playButton) playButton->SetActive(true);
        return;
    }
    // Shown before the offer: an offer that is already paid completes inside SetPrice, and
    // that completion hides the control again and shows Play.
    if (monetizeButton) monetizeButton->Object().SetActive(true);
    if (priceLabel) priceLabel->SetPrice(theme->name, theme->price);
    if (monetizeButton) monetizeButton->SetPrice(theme->name, theme->price);
}

void ThemePanel::OnThemeClick(ThemePreview& preview) {
    if (!open || !preview.Theme()) return;
    ThemeController::Instance().SetCurrentTheme(preview.Theme());
    UpdateButtons();
}

void ThemePanel::OnPurchaseComplete() {
    ThemeController& registry = ThemeController::Instance();
    auto theme = registry.CurrentTheme();
    if (!theme) return;
    registry.OnThemePurchased(*theme);
    lastAvailableTheme = theme;
    registry.SaveCurrentTheme();
    UpdateButtons();
}

void ThemePanel::Hide() {
    open = false;
    ThemeController& registry = ThemeController::Instance();
    registry.SetCurrentTheme(lastAvailableTheme);
    registry.SaveCurrentTheme();
    Time::HoldTime(TimeHold, false);

    if (!transition || !transition->clips.count(HideTrigger)) {
        FinishHiding();
        return;
    }
    transition->SetTrigger(HideTrigger);
    Object().StartRoutine(FinishHidingAfterTransition());
}

// Runs on the panel's own object, so it ends with the panel.
Routine ThemePanel::FinishHidingAfterTransition() {
    co_await WaitUntil{[this] { return !transition || !transition->IsPlaying(); }};
    FinishHiding();
}

void ThemePanel::FinishHiding() {
    Panel::Hide();
    if (covered) covered->groupAlpha = 1.0f;
    for (const Ref<ThemePreview>& preview : previews)
        if (preview) preview->Object().SetActive(false);
}

}  // namespace quorvel
