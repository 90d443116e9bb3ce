/*
 * Builds a playable screen around one mode: a themed background, a bar with two plates for coins
 * and best score, the large score, and the mode's own view. BuildModeScene looks up the template
 * before it touches the canvas, so an unknown id leaves nothing half built. The number labels
 * start as "0", and the counter components beside them are attached to the same objects.
 */
#include "app/ModeScene.h"

#include "app/templates/MergedTemplate.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/ViewObject.h"
#include "shell/CoinsCounter.h"
#include "shell/ScoreCounter.h"
#include "shell/SetThemeBackground.h"
#include "shell/SetThemeColor.h"
#include "shell/TopScoreCounter.h"

namespace quorvel {

namespace {

// Reference layout, y up: the top 150 units stay free for the banner, the bar with the coin
// balance and the best score sits below it, then the score.
constexpr float BarY = 1920.0f - 210.0f;
// 1920 - 345 = 1575. The score box is 170 high, so around that centre it spans 1490 to 1660, just
// under the plates, whose lower edge is 1710 - 48 = 1662. Changing one height or offset means
// checking the other.
constexpr float ScoreY = 1920.0f - 345.0f;
constexpr float PillHeight = 96.0f;
constexpr float PillWidth = 280.0f;

Text& AddText(ViewObject& object, const std::string& text, float fontSize, TextAlign align) {
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.align = align;
    object.AddComponent<SetThemeColor>().colorType = ColorType::Text;
    return label;
}

// A rounded plate in the board's colour at a point of the top bar.
ViewObject& Pill(ViewObject& parent, const std::string& name, float x) {
    ViewObject& pill = parent.CreateChild(
        name, LayoutRect::Point({0.0f, 0.0f}, {x, BarY}, {PillWidth, PillHeight}));
    Image& back = pill.AddComponent<Image>();
    back.shape = ShapeKind::RoundedRectangle;
    // Half the height makes the plate's ends full semicircles; it follows PillHeight if that
    // changes.
    back.cornerRadius = PillHeight * 0.5f;
    back.raycastTarget = false;
    pill.AddComponent<SetThemeColor>().colorType = ColorType::Field;
    return pill;
}

void BuildHud(ViewObject& canvas) {
    ViewObject& hud = canvas.CreateChild("Hud", LayoutRect::Stretch());

    // The x is the plate's centre: 40 + 140 = 180, so it spans 40 to 320 and keeps a 40 unit
    // margin.
    ViewObject& coins = Pill(hud, "Coins", 40.0f + PillWidth * 0.5f);
    ViewObject& coinIcon = coins.CreateChild(
        "Icon", LayoutRect::Point({0.0f, 0.5f}, {PillHeight * 0.5f, 0.0f}, {72.0f, 72.0f}));
    Image& coinImage = coinIcon.AddComponent<Image>();
    coinImage.sprite = "coin";
    coinImage.raycastTarget = false;
    // The left inset equals the plate's height, which clears the icon: centred at 48 and 72 wide,
    // it ends at 84, before the text begins at 96.
    ViewObject& coinText =
        coins.CreateChild("CoinsCounter", LayoutRect::Stretch({PillHeight, 0.0f}, {28.0f, 0.0f}));
    AddText(coinText, "0", 52.0f, TextAlign::Right);
    coinText.AddComponent<CoinsCounter>();

    ViewObject& best = Pill(hud, "Best", 1080.0f - 40.0f - PillWidth * 0.5f);
    ViewObject& bestCaption =
        best.CreateChild("Caption", LayoutRect::Stretch({34.0f, 0.0f}, {PillWidth * 0.5f, 0.0f}));
    AddText(bestCaption, "BEST", 34.0f, TextAlign::Left).color.a = 0.7f;
    // Keeps the 0.7 alpha set above when the theme colours the caption. The pointer needs no check
    // because AddText has just added this component.
    bestCaption.GetComponent<SetThemeColor>()->setAlpha = false;
    // This box starts at 112 while the caption's ends at 140; opposite alignments keep the two
    // texts at their own ends.
    ViewObject& bestText = best.CreateChild(
        "TopScoreCounter", LayoutRect::Stretch({PillWidth * 0.4f, 0.0f}, {34.0f, 0.0f}));
    AddText(bestText, "0", 52.0f, TextAlign::Right);
    bestText.AddComponent<TopScoreCounter>();

    ViewObject& score = hud.CreateChild(
        "ScoreCounter", LayoutRect::Point({0.5f, 0.0f}, {0.0f, ScoreY}, {700.0f, 170.0f}));
    AddText(score, "0", 150.0f, TextAlign::Center);
    score.AddComponent<ScoreCounter>();
}

}  // namespace

void RegisterModeTemplates() {
    RegisterMergedTemplates();
}

bool BuildModeScene(const std::string& modeId) {
    // Until the carousel's presets arrive, a mode's template carries the mode's own name.
    const ViewTemplate* mode = Resources::LoadTemplate(modeId);
    if (!mode) return false;
    ViewObject& canvas = Engine::Current().Canvas();

    ViewObject& background = canvas.CreateChild("Background", LayoutRect::Stretch());
    background.AddComponent<Image>().raycastTarget = false;
    background.AddComponent<SetThemeBackground>();

    BuildHud(canvas);
    Instantiate(*mode, &canvas).SetName(modeId);
    return true;
}

}  // namespace quorvel
