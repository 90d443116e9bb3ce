/*
 * Builds the rules card once, hidden, and refills it from the selector's current mode each time it
 * is shown. BuildHowToPlayScreen creates the objects and hands their references to the screen
 * component; Show later writes the texts through them and moves the hand and the ring to the
 * points of the mode's first-run hint. The builder leaves selector unset: until it is given one,
 * Show finds no mode and leaves the title and the lines blank.
 */
#include "app/HowToPlayScreen.h"

#include <algorithm>
#include <map>

#include "app/MainLayout.h"
#include "app/MainScene.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "modes/kit/SceneKit.h"
#include "shell/FirstRunHint.h"

namespace quorvel {

using namespace scene;

namespace {

// Reference units, as the settings screen's card.
constexpr float ColumnWidth = 1080.0f;
constexpr Point2 CardSize{980.0f, 1060.0f};
constexpr float LineWidth = 880.0f;
constexpr float LineStep = 70.0f;
// The card gets this many text lines, and Show fills no more than exist: a fifth rule in the table
// would not appear.
constexpr size_t MaxLines = 4;
// The picture's board, and how much smaller than the mode's own the hint's points are drawn.
constexpr Point2 PictureSize{420.0f, 360.0f};
// The result is still clamped to the picture: a hint point 400 units right of the centre lands at
// 120, while one at 600 would land at 180 and is held at 155.
constexpr float PictureScale = 0.3f;
constexpr float HandSize = 110.0f;

}  // namespace

// Both the table and the empty list are static, so the returned reference stays valid after the
// call. The keys must match the presets' template names exactly; a mode missing here opens with
// blank lines.
const std::vector<std::string>& HowToPlayScreen::RulesOf(const std::string& gameTemplate) {
    static const std::map<std::string, std::vector<std::string>> rules = {
        {"Merged",
         {"Drag the dice onto the board.", "Three touching equal dice merge.",
          "Three 7s blast their neighbours.", "It ends when no dice fit."}},
        {"Path",
         {"Tap a brick, then a free cell:", "it goes there along an open path.",
          "Four equal numbers merge.", "It ends when the board is full."}},
        {"PathHex",
         {"Tap a brick, then a free cell:", "it goes there along an open path.",
          "Four equal numbers merge.", "It ends when the board is full."}},
        {"Tap",
         {"Tap a brick next to an equal one:", "the group merges into it, one up.",
          "New bricks fill the gaps.", "It ends when no group is left."}},
        {"Falling",
         {"Tap a column: the brick drops there.", "Equal numbers that touch merge.",
          "Each merge makes a higher number.", "It ends when bricks reach the top."}},
        {"Blocks",
         {"Drag a figure onto the board.", "A full row or column clears.",
          "Three figures come at a time.", "It ends when none of them fits."}},
        {"Rings",
         {"Drag the rings into a cell.", "A line or cell of one colour clears.",
          "It ends when the rings fit nowhere."}},
    };
    static const std::vector<std::string> none;
    auto it = rules.find(gameTemplate);
    return it == rules.end() ? none : it->second;
}

// Fills in everything before the base class shows the panel, so it opens with the current mode's
// content and not that of the last one shown.
void HowToPlayScreen::Show() {
    const GamePreset* preset = nullptr;
    if (selector && selector->currentGameIndex >= 0 &&
        static_cast<size_t>(selector->currentGameIndex) < selector->gamePresets.size())
        preset = &selector->gamePresets[static_cast<size_t>(selector->currentGameIndex)];
    if (title) title->text = preset ? preset->title : "";
    const std::vector<std::string>& rules = RulesOf(preset ? preset->gameTemplate : "");
    // Runs over the lines, not the rules, to blank those left over: Rings has three rules, and the
    // fourth line would otherwise keep the text of a mode shown earlier.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]) lines[i]->text = i < rules.size() ? rules[i] : "";

    // The hint's press and carry, drawn small on the picture's board.
    const FirstRunHint* hint =
        selector && selector->currentGame
            ? selector->currentGame->Object().GetComponentInChildren<FirstRunHint>()
            : nullptr;
    // Kept on the picture, whatever the mode's layout.
    auto onPicture = [](Point2 p) {
        // Half a hand is taken off each side, so a hand centred on a clamped point would stay
        // inside: 210 - 55 = 155 across and 180 - 55 = 125 up or down.
        const Point2 room = PictureSize * 0.5f - Point2{HandSize * 0.5f, HandSize * 0.5f};
        return Point2{std::clamp(p.x * PictureScale, -room.x, room.x),
                      std::clamp(p.y * PictureScale, -room.y, room.y)};
    };
    // Without a hint both points fall on the picture's centre, which also hides the ring below.
    const Point2 from = hint ? onPicture(hint->from) : Point2{};
    const Point2 to = hint ? onPicture(hint->to) : Point2{};
    // Shifted 27.5 right and 44 down from the press, so the hand does not sit centred over the
    // point it shows.
    if (hand) hand->Rect().anchoredPosition = from + Point2{HandSize * 0.25f, -HandSize * 0.4f};
    if (target) {
        target->Rect().anchoredPosition = to;
        // The ring marks the end of a carry. A hint that presses and releases in one place has no
        // distance to show, nor have two points clamped to the same spot.
        target->SetActive(hint && (to - from).Length() > 1.0f);
    }
    HeldPanel::Show();
}

Ref<HowToPlayScreen> BuildHowToPlayScreen(ViewObject& layer, const Ref<Toggle>& open) {
    ViewObject& holder = layer.CreateChild("HowToPlayHolder", LayoutRect::Stretch());
    // The screen component goes on the holder and the visible parts under this child, so hiding
    // the content does not deactivate the object that carries the component.
    ViewObject& content = holder.CreateChild(main_scene::HowToPlay, LayoutRect::Stretch());
    content.SetActive(false);
    auto& screen = holder.AddComponent<HowToPlayScreen>();
    screen.timeHold = HowToPlayScreen::TimeHold;
    screen.showToggle = open;
    screen.content = Ref<ViewObject>(content);

    Image& backdrop = content.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.6f};  // takes every tap off the game behind it
    // Stretched in height alone: both x anchors meet in the middle, which leaves sizeDelta.x as
    // the column's full width.
    LayoutRect columnRect = LayoutRect::Stretch();
    columnRect.anchorMin.x = columnRect.anchorMax.x = 0.5f;
    columnRect.sizeDelta.x = ColumnWidth;
    ViewObject& column = content.CreateChild("HowToPlayColumn", columnRect);
    ViewObject& card = column.CreateChild("HowToPlayCard", LayoutRect::Point(Centre, {}, CardSize));
    AddPlate(card, ColorType::Background, 56, true);

    screen.title = Ref<Text>(AddText(card, main_scene::HowToPlayMode,
                                     LayoutRect::Point({0.5f, 1}, {-60, -100}, {700, 80}), "", 64));
    Button& close = AddIconButton(
        card, main_scene::CloseHowToPlay,
        LayoutRect::Point({1, 1}, {-100, -100}, {MainLayout::ControlSize, MainLayout::ControlSize}),
        "close");
    close.label = "Close";
    // The tag is how KeyboardRouter::Cancel finds this button, so Escape closes the screen through
    // the same tap.
    close.Object().SetTag(Button::CancelTag);
    screen.hideButtons.emplace_back(close);

    ViewObject& picture =
        card.CreateChild("Picture", LayoutRect::Point({0.5f, 1}, {0, -400}, PictureSize));
    AddPlate(picture, ColorType::Field, 36, false);
    // A few empty cells, as the board under the hint's hand.
    ViewObject& cells = picture.CreateChild("Cells", LayoutRect::Stretch({20, 20}, {20, 20}));
    auto& grid = cells.AddComponent<GridLayoutGroup>();
    // Three cells and two gaps make 372 by 312, which fits the 380 by 320 left inside the
    // picture's margins. A change to the cell size or spacing has to keep to that.
    grid.cellSize = {116, 96};
    grid.spacing = {12, 12};
    grid.columns = 3;
    for (int i = 0; i < 9; ++i)
        AddPlate(cells.CreateChild("Cell", LayoutRect::Point(Centre, {}, {116, 96})),
                 ColorType::Empty, 18, false);
    ViewObject& target = picture.CreateChild("Target", LayoutRect::Point(Centre, {}, {70, 70}));
    AddShape(target, ShapeKind::Ring).thickness = 8;
    Paint(target, ColorType::Text);
    screen.target = Ref<ViewObject>(target);
    // Created after the cells and the ring so that the hand is drawn over them.
    ViewObject& hand =
        picture.CreateChild("Hand", LayoutRect::Point(Centre, {}, {HandSize, HandSize}));
    AddSprite(hand, "hand");
    screen.hand = Ref<ViewObject>(hand);

    // The lines are centred on the card and step down from its top edge, at -660, -730, -800 and
    // -870. They start empty; Show gives them their text.
    for (size_t i = 0; i < MaxLines; ++i) {
        screen.lines.emplace_back(
            AddText(card, "Rule",
                    LayoutRect::Point({0.5f, 1}, {0, -660 - LineStep * static_cast<float>(i)},
                                      {LineWidth, LineStep}),
                    "", 46));
    }
    return Ref<HowToPlayScreen>(screen);
}

}  // namespace quorvel
