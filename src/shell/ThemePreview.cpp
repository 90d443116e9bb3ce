/*
 * Paints a tile from its theme, the theme controller and the progress record. Awake subscribes to
 * theme changes, purchases and progress, and their repaints all go through UpdateTheme, which
 * reads the current state afresh instead of relying on what the event carried. Nothing is painted
 * until SetTheme has supplied a theme.
 */
#include "shell/ThemePreview.h"

#include <algorithm>
#include <string>

#include "engine/ViewObject.h"
#include "progress/UserProgress.h"
#include "themes/Price.h"
#include "themes/ThemeController.h"

namespace quorvel {

std::vector<std::string> TileTitleLines(const std::string& title) {
    if (title.size() <= TileLineCharacters) return {title};
    size_t split = std::string::npos;
    const size_t middle = title.size() / 2;
    for (size_t at = title.find(' '); at != std::string::npos; at = title.find(' ', at + 1)) {
        auto distance = [middle](size_t i) { return i > middle ? i - middle : middle - i; };
        // The strict comparison keeps the earlier space on a tie. "Deep Blue Sea" has 13
        // characters and middle 6; its spaces at 4 and 9 lie 2 and 3 away, so it splits into
        // "Deep" and "Blue Sea".
        if (split == std::string::npos || distance(at) < distance(split)) split = at;
    }
    if (split == std::string::npos) return {title};
    return {title.substr(0, split), title.substr(split + 1)};
}

void ThemePreview::Awake() {
    if (button) buttonClick = button->onClick.Subscribe([this] { OnClick(); });
    ThemeController& registry = ThemeController::Instance();
    themeChanged =
        registry.ThemeChanged.Subscribe([this](const ThemePreset& t) { OnThemeUpdate(t); });
    themePurchased =
        registry.ThemePurchased.Subscribe([this](const ThemePreset& t) { OnThemeUpdate(t); });
    // A hidden tile repaints when it is shown again.
    progressUpdate = UserProgress::Current().ProgressUpdate().Subscribe([this] {
        if (Object().ActiveInHierarchy()) UpdateTheme();
    });
}

void ThemePreview::Start() {
    UpdateTheme();
}

void ThemePreview::OnEnable() {
    UpdateTheme();
}

void ThemePreview::OnClick() {
    Click.Raise(*this);
}

void ThemePreview::OnThemeUpdate(const ThemePreset&) {
    UpdateTheme();
}

void ThemePreview::UpdateTheme() {
    if (!theme) return;
    const ThemePreset& t = *theme;
    if (button) button->label = t.title;
    // With no colours the swatches keep theirs, and size() - 1 below cannot wrap around. With
    // three colours, the fourth swatch onward takes index 2.
    if (!t.buttonColors.empty()) {
        for (size_t i = 0; i < bricks.size(); ++i)
            if (bricks[i])
                bricks[i]->color = t.buttonColors[std::min(i, t.buttonColors.size() - 1)];
    }
    for (const Ref<Image>& image : background)
        if (image) image->color = t.fieldColor;
    const std::vector<std::string> lines = TileTitleLines(t.title);
    auto write = [&t](const Ref<Text>& text, const std::string& line) {
        if (!text) return;
        text->text = line;
        text->color = t.text;
    };
    // Both layouts are written each time, the unused one with empty text, so a tile given another
    // theme keeps no old title.
    write(title, lines.size() == 1 ? lines.front() : "");
    for (size_t i = 0; i < titleLines.size(); ++i)
        write(titleLines[i], lines.size() == 2 ? lines[i] : "");

    ThemeController& registry = ThemeController::Instance();
    const bool available = t.price.value <= 0 || registry.IsThemePurchased(t);
    if (price) {
        price->color = t.text;
        price->text = available ? "" : std::to_string(AmountDue(t.name, t.price));
    }
    if (ads) {
        ads->color = t.text;
        ads->Object().SetActive(!available && t.price.type == PriceType::Ads);
    }
    if (coins) coins->Object().SetActive(!available && t.price.type == PriceType::Coins);

    const auto inForce = registry.CurrentTheme();
    // Compared by name, so another preset object of the same name also counts as in force.
    const bool checked = inForce && inForce->name == t.name;
    for (const Ref<ViewObject>& mark : checkMarks)
        if (mark) mark->SetActive(checked);
    // Comes after the texts are written, because it reads a text to decide whether the icon shows.
    ShowIconPrice();
}

void ThemePreview::ShowIconPrice() {
    if (!iconPrice) return;
    const Text* text = textPrice ? textPrice->GetComponentInChildren<Text>(true) : nullptr;
    iconPrice->SetActive(text && !text->text.empty());
}

}  // namespace quorvel
