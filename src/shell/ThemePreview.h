#pragma once
// One tile of the theme panel: a theme shown in its own colours (its title and swatches of its
// brick colours on its board colour), its price while it is locked (the coin or the advertisement
// icon and what is still due), and a check mark while it is the theme in force. A tap raises Click.
//
// The tile repaints on every change of the theme in force and on every purchase, and while it
// is shown on every change of the progress record, so the amount due follows each watched
// advertisement.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "themes/ThemePreset.h"

namespace quorvel {

// A title as a tile shows it: on one line, or split at the space nearest its middle into two
// when it is longer than TileLineCharacters.
inline constexpr size_t TileLineCharacters = 9;
std::vector<std::string> TileTitleLines(const std::string& title);

class ThemePreview : public Component {
public:
    Ref<Button> button;
    // The theme's title in its text colour: on `title` when it takes one line, else on
    // `titleLines`.
    Ref<Text> title;
    std::array<Ref<Text>, 2> titleLines;
    // The swatches: the theme's button colours in order, the last one repeated.
    std::vector<Ref<Image>> bricks;
    // Painted in the theme's board colour.
    std::vector<Ref<Image>> background;
    // What is still due, in the theme's text colour; empty while the theme is available.
    Ref<Text> price;
    // Shown for a locked theme priced in advertisements, in the theme's text colour.
    Ref<Image> ads;
    // Shown for a locked theme priced in coins, in the coin's own colours.
    Ref<Image> coins;
    // Shown while this tile's theme is the theme in force.
    std::vector<Ref<ViewObject>> checkMarks;
    // `iconPrice` is shown exactly while the first text at or below `textPrice` has a text.
    Ref<ViewObject> textPrice;
    Ref<ViewObject> iconPrice;

    const std::shared_ptr<const ThemePreset>& Theme() const { return theme; }
    // Does not repaint: UpdateTheme does.
    void SetTheme(std::shared_ptr<const ThemePreset> value) { theme = std::move(value); }

    void UpdateTheme();
    void OnClick();
    void OnThemeUpdate(const ThemePreset&);
    void ShowIconPrice();

    Event<ThemePreview&> Click;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    std::shared_ptr<const ThemePreset> theme;
    Subscription buttonClick;
    Subscription themeChanged;
    Subscription themePurchased;
    Subscription progressUpdate;
};

}  // namespace quorvel
