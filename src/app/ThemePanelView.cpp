#include "app/ThemePanelView.h"

#include <string>

#include "app/MainLayout.h"
#include "app/MainScene.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "modes/kit/SceneKit.h"

namespace quorvel {

using namespace scene;
namespace names = main_scene;

namespace {

// Reference units, as the rest of the main scene. The sheet spans the column but for its
// margins; two rows of four tiles, a header above them and the actions below.
constexpr float ColumnWidth = MainLayout::ColumnWidth;
constexpr float ControlSize = MainLayout::ControlSize;
constexpr Point2 SheetSize{1024.0f, ThemeSheetHeight};
// The plate runs this far below the window, so only its top corners are round.
constexpr float SheetOverhang = 80.0f;
constexpr Point2 TileSize{226.0f, 200.0f};
constexpr Point2 TileSpacing{20.0f, 16.0f};
constexpr int Columns = 4;
constexpr float ActionHeight = ControlSize;
constexpr float ActionsY = 24.0f + ActionHeight * 0.5f;
constexpr float GridY = ActionsY + ActionHeight * 0.5f + 16.0f + TileSize.y + TileSpacing.y * 0.5f;
constexpr float HeaderY = GridY + TileSize.y + TileSpacing.y * 0.5f + 12.0f + ControlSize * 0.5f;
static_assert(HeaderY + ControlSize * 0.5f + 16.0f <= ThemeSheetHeight,
              "the header leaves the sheet");
constexpr int Swatches = 6;
constexpr float SwatchSize = 28.0f;
constexpr float SwatchGap = 6.0f;
// Over 12 CSS pixels on a 360-pixel-wide phone, and 20 pixels at 540 wide.
constexpr float TitleSize = 44.0f;
constexpr float TitleWidth = 210.0f;
constexpr float SlideInSeconds = 0.22f;
constexpr float SlideOutSeconds = 0.16f;

LayoutRect Centered(Point2 position, Point2 size) {
    return LayoutRect::Point(Centre, position, size);
}

// The tile: the theme's board colour with its title and six swatches of its brick colours, its
// price under them; a frame and a check badge in the colours in force mark the theme in force.
ViewTemplate PreviewTemplate() {
    return {
        names::ThemePreview, Centered({}, TileSize), [](ViewObject& root) {
            auto& preview = root.AddComponent<ThemePreview>();

            ViewObject& frame =
                root.CreateChild("Selection", LayoutRect::Stretch({-9, -9}, {-9, -9}));
            AddPlate(frame, ColorType::Text, 36, false);
            preview.checkMarks.emplace_back(frame);

            ViewObject& tile = root.CreateChild("Tile", LayoutRect::Stretch());
            preview.background.emplace_back(AddShape(tile, ShapeKind::RoundedRectangle, 28, true));
            preview.button = AddButton(tile);
            preview.button->label = "Theme";  // until it shows one, by name

            // The title, in the theme's own text colour (painted by the preview, not the theme
            // in force): one line in the middle of its band, or two.
            auto titleLine = [&tile](const char* name, float y) -> Text& {
                ViewObject& line = tile.CreateChild(name, Centered({0, y}, {TitleWidth, 46}));
                return AddLabel(line, "", TitleSize);
            };
            preview.title = titleLine("ThemeTitle", 56);
            preview.titleLines = {Ref<Text>(titleLine("ThemeTitleTop", 76)),
                                  Ref<Text>(titleLine("ThemeTitleBottom", 36))};

            const float swatches = Swatches * SwatchSize + (Swatches - 1) * SwatchGap;
            for (int i = 0; i < Swatches; ++i) {
                const Point2 at{-swatches * 0.5f + SwatchSize * 0.5f + i * (SwatchSize + SwatchGap),
                                -18.0f};
                ViewObject& swatch =
                    tile.CreateChild("Swatch", Centered(at, {SwatchSize, SwatchSize}));
                preview.bricks.emplace_back(AddShape(swatch, ShapeKind::RoundedRectangle, 8));
            }

            // The price: the coin or the advertisement icon, and what is still due.
            ViewObject& row = tile.CreateChild("PriceRow", Centered({0, -66}, {200, 48}));
            ViewObject& icon = row.CreateChild("PriceIcon", Centered({-38, 0}, {42, 42}));
            preview.coins = AddPicture(icon, "Coin", LayoutRect::Stretch(), "coin");
            ViewObject& ads = icon.CreateChild("Ads", LayoutRect::Stretch());
            preview.ads = AddSprite(ads, "ads");
            ViewObject& amount = row.CreateChild("Amount", Centered({36, 0}, {100, 48}));
            Text& text = AddLabel(amount, "", TitleSize);
            text.align = TextAlign::Left;
            preview.price = text;
            preview.textPrice = amount;
            preview.iconPrice = icon;

            ViewObject& badge =
                root.CreateChild("Check", LayoutRect::Point({1, 1}, {-8, -8}, {58, 58}));
            AddShape(badge, ShapeKind::Circle);
            Paint(badge, ColorType::Text);
            AddIcon(badge, "Mark", LayoutRect::Stretch({12, 12}, {12, 12}), "check",
                    ColorType::Background);
            preview.checkMarks.emplace_back(badge);
        }};
}

// Slides the sheet up from below the window and back; in unscaled time, as the panel holds
// the game's time while it is open.
Animator& AddSlide(ViewObject& sheet) {
    Animator& slide = sheet.AddComponent<Animator>();
    slide.unscaledTime = true;
    auto track = [](std::vector<AnimationKey> keys) {
        AnimationTrack t;
        t.property = AnimatedProperty::Position;
        t.keys = std::move(keys);
        return t;
    };
    const float below = -SheetSize.y;
    // Fast at first and settling at the end.
    slide.clips[ThemePanel::ShowTrigger].tracks = {
        track({{0.0f, {0, below}},
               {SlideInSeconds * 0.5f, {0, below * 0.15f}},
               {SlideInSeconds, {0, 0}}})};
    slide.clips[ThemePanel::HideTrigger].tracks = {
        track({{0.0f, {0, 0}}, {SlideOutSeconds, {0, below}}})};
    return slide;
}

}  // namespace

Ref<ThemePanel> BuildThemePanel(ViewObject& layer, const Ref<Toggle>& toggle,
                                const Ref<ViewObject>& covered) {
    ViewObject& holder = layer.CreateChild("ThemePanelHolder", LayoutRect::Stretch());
    auto& panel = holder.AddComponent<ThemePanel>();
    panel.showToggle = toggle;
    panel.covered = covered;
    panel.themePreviewTemplate = PreviewTemplate();

    ViewObject& content = holder.CreateChild(names::ThemePanel, LayoutRect::Stretch());
    content.SetActive(false);
    panel.content = content;

    // Transparent, so the screen behind shows the theme being previewed; a tap on it closes
    // the panel, and nothing behind it is touched while the panel is open.
    ViewObject& scrim = content.CreateChild(names::ThemeScrim, LayoutRect::Stretch());
    Image& veil = AddShape(scrim, ShapeKind::Rectangle, 0, true);
    veil.color = {0, 0, 0, 0};
    Button& back = scrim.AddComponent<Button>();
    back.label = "Close themes";
    panel.hideButtons.emplace_back(back);

    LayoutRect columnRect = LayoutRect::Stretch();
    columnRect.anchorMin.x = columnRect.anchorMax.x = 0.5f;
    columnRect.sizeDelta.x = ColumnWidth;
    ViewObject& column = content.CreateChild("ThemeColumn", columnRect);
    LayoutRect sheetRect = LayoutRect::Point({0.5f, 0}, {0, 0}, SheetSize);
    sheetRect.pivot = {0.5f, 0};
    ViewObject& sheet = column.CreateChild(names::ThemeSheet, sheetRect);
    panel.transition = AddSlide(sheet);

    // A rim in the text colour sets the sheet off the screen behind it in every theme, the
    // black-on-black of the high-contrast one included.
    ViewObject& rim = sheet.CreateChild("Rim", LayoutRect::Stretch({-3, -SheetOverhang}, {-3, -3}));
    AddShape(rim, ShapeKind::RoundedRectangle, 59).color.a = 0.35f;
    Paint(rim, ColorType::Text, 0, false);
    ViewObject& plate =
        sheet.CreateChild("Plate", LayoutRect::Stretch({0, -SheetOverhang}, {0, 0}));
    AddPlate(plate, ColorType::Background, 56, true);  // takes the taps that miss a control

    AddText(sheet, "Title", LayoutRect::Point({0, 0}, {262, HeaderY}, {440, 80}), "Themes", 58)
        .align = TextAlign::Left;
    Button& close = AddIconButton(
        sheet, names::CloseThemes,
        LayoutRect::Point({1, 0}, {-20 - ControlSize * 0.5f, HeaderY}, {ControlSize, ControlSize}),
        "close");
    close.label = "Close themes";
    close.Object().SetTag(Button::CancelTag);
    panel.hideButtons.emplace_back(close);

    ViewObject& grid =
        sheet.CreateChild(names::ThemePreviews,
                          LayoutRect::Point({0.5f, 0}, {0, GridY},
                                            {Columns * TileSize.x + (Columns - 1) * TileSpacing.x,
                                             2 * TileSize.y + TileSpacing.y}));
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = TileSize;
    layout.spacing = TileSpacing;
    layout.columns = Columns;
    panel.themePreviewParent = grid;

    ViewObject& actions = sheet.CreateChild(
        "ThemeActions",
        LayoutRect::Point({0.5f, 0}, {0, ActionsY}, {SheetSize.x - 60, ActionHeight}));
    Button& play =
        AddActionButton(actions, names::PlayTheme, Centered({}, {520, ActionHeight}), "Play", "");
    panel.playButton = play.Object();
    panel.hideButtons.emplace_back(play);

    // The offer of a locked theme: what is due, then the controls that pay it, centred
    // together whichever of them shows.
    ViewObject& unlock = actions.CreateChild(names::ThemeUnlock, LayoutRect::Stretch());
    unlock.AddComponent<HorizontalLayoutGroup>().spacing = 20;
    ViewObject& price = unlock.CreateChild(names::ThemePrice, Centered({}, {210, ActionHeight}));
    AddPlate(price, ColorType::Field, ActionHeight * 0.5f, false);
    Image& coin =
        AddPicture(price, "CoinIcon", LayoutRect::Point({0, 0.5f}, {56, 0}, {64, 64}), "coin");
    Image& ads = AddIcon(price, "AdsIcon", LayoutRect::Point({0, 0.5f}, {56, 0}, {64, 64}), "ads");
    Text& due = AddText(price, "Amount", LayoutRect::Stretch({96, 0}, {14, 0}), "0", 56);
    due.align = TextAlign::Left;
    auto& priceLabel = price.AddComponent<PriceLabel>();
    priceLabel.priceText = due;
    priceLabel.coinIcon = coin.Object();
    priceLabel.adsIcon = ads.Object();
    panel.priceLabel = priceLabel;

    Button& watch = AddActionButton(unlock, names::ThemeWatchAds, Centered({}, {390, ActionHeight}),
                                    "Watch ad", "ads");
    AddWaitingFace(watch);
    Button& buy = AddActionButton(unlock, names::ThemeBuy, Centered({}, {320, ActionHeight}),
                                  "Unlock", "coin", IconLook::Picture);
    auto& monetize = unlock.AddComponent<MonetizeButton>();
    monetize.watchAds = watch;
    monetize.buyButton = buy;
    panel.monetizeButton = monetize;

    return panel;
}

}  // namespace quorvel
