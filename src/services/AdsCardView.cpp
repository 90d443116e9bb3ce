/*
 * Builds the advertisement card as a tree of view objects, then lets its owner change two things:
 * the countdown text and whether the close control is active. Create lays out a fixed-size panel
 * from top to bottom, attaches the view component to the card's root and stores references to the
 * countdown and the close object in it. SetCountdown and SetClosable work through those
 * references. The view keeps no time itself.
 */
#include "services/AdsCardView.h"

#include "engine/Image.h"
#include "engine/ViewObject.h"
#include "engine/Words.h"

namespace quorvel {

namespace {

constexpr Point2 PanelSize{900.0f, 1000.0f};
constexpr float PanelRadius = 48.0f;
constexpr float CloseSize = 146.0f;
constexpr float SpriteSize = 320.0f;
constexpr float TitleSize = 72.0f;
constexpr float LineSize = 44.0f;
constexpr float LineSpacing = 64.0f;

// Positions are offsets from the panel's centre. The box is 820 units wide and 1.4 times the font
// size high, so size 72 gives 100.8.
Text& AddText(ViewObject& parent, std::string name, Point2 position, float fontSize,
              ColorRgba color, std::string line) {
    ViewObject& object = parent.CreateChild(
        std::move(name),
        LayoutRect::Point({0.5f, 0.5f}, position, {PanelSize.x - 80.0f, fontSize * 1.4f}));
    Text& text = object.AddComponent<Text>();
    text.text = std::move(line);
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

}  // namespace

AdsCardView& AdsCardView::Create(ViewObject& parent, const HouseAdsSettings& settings,
                                 const HouseAdCard& card, std::function<void()> onClose) {
    AdsCardView* view = nullptr;
    ViewTemplate cardTemplate{
        CardName, LayoutRect::Stretch(), [&](ViewObject& root) {
            // The backdrop is a raycast target without a handler: taps stop here.
            root.AddComponent<Image>().color = settings.backdropColor;

            ViewObject& panel =
                root.CreateChild("AdsPanel", LayoutRect::Point({0.5f, 0.5f}, {}, PanelSize));
            Image& panelImage = panel.AddComponent<Image>();
            panelImage.shape = ShapeKind::RoundedRectangle;
            panelImage.cornerRadius = PanelRadius;
            panelImage.color = settings.cardColor;

            // y is the running position of the next element: 250 for the art, 0 for the title,
            // -120 for the first text line. The step after the art is taken even without a sprite,
            // so the title sits at the same height on every card.
            float y = PanelSize.y * 0.5f - 250.0f;
            if (!card.sprite.empty()) {
                ViewObject& art = panel.CreateChild(
                    "AdsArt", LayoutRect::Point({0.5f, 0.5f}, {0.0f, y}, {SpriteSize, SpriteSize}));
                Image& artImage = art.AddComponent<Image>();
                artImage.sprite = card.sprite;
                artImage.color = settings.accentColor;
                artImage.raycastTarget = false;
            }
            y -= SpriteSize * 0.5f + 90.0f;
            AddText(panel, "AdsTitle", {0.0f, y}, TitleSize, settings.titleColor, card.title);
            y -= 120.0f;
            for (const std::string& line : Lines(card.text)) {
                AddText(panel, "AdsLine", {0.0f, y}, LineSize, settings.textColor, line);
                // Lines go to -120, -184, -248 and -312; a fifth at -376 would reach into the
                // countdown's box around -410.
                y -= LineSpacing;
            }

            Text& countdown = AddText(panel, CountdownName, {0.0f, -PanelSize.y * 0.5f + 90.0f},
                                      LineSize, settings.accentColor, "");

            ViewObject& close = panel.CreateChild(
                CloseName, LayoutRect::Point({1.0f, 1.0f},
                                             {-CloseSize * 0.5f - 24.0f, -CloseSize * 0.5f - 24.0f},
                                             {CloseSize, CloseSize}));
            Image& closeImage = close.AddComponent<Image>();
            closeImage.sprite = "close";
            closeImage.color = settings.titleColor;
            Button& closeButton = close.AddComponent<Button>();
            closeButton.label = "Close";
            close.SetTag(Button::CancelTag);

            view = &root.AddComponent<AdsCardView>();
            view->countdown_ = countdown;
            view->close_ = close;
            view->closeClick_ = closeButton.onClick.Subscribe(std::move(onClose));
        }};
    // The builder must have run by the time Instantiate returns, since view is set inside it and
    // dereferenced next. It can serve one card only, as onClose is moved out of it.
    Instantiate(cardTemplate, &parent);
    return *view;
}

void AdsCardView::SetCountdown(const std::string& line) {
    if (countdown_) countdown_->text = line;
}

void AdsCardView::SetClosable(bool closable) {
    if (close_) close_->SetActive(closable);
}

}  // namespace quorvel
