/*
 * Builds the two controls that take back the last move and ties them to the mode being played.
 * Each build function makes a button, attaches a TakeBackButton holding the price, and hands it
 * the icons and the text it drives. BindTakeBack must run after they are built, since it searches
 * the tree under `root` for them and gives each its two callbacks. The callbacks keep the selector
 * and ask it for the current game on every call, so a change of mode needs no new binding.
 */
#include "app/TakeBackControls.h"

#include <vector>

#include "app/GameSelector.h"
#include "board/TakeBack.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "modes/kit/SceneKit.h"
#include "progress/Daily.h"
#include "shell/TakeBackButton.h"

namespace quorvel {

using namespace scene;

namespace {

// The price as the control shows it: the coin and the amount, or the advertisement's icon
// when the balance is short. `height` is the row's; `color` its glyph's and text's.
void AddPrice(TakeBackButton& control, ViewObject& parent, const LayoutRect& rect, float height,
              ColorType color) {
    ViewObject& row = parent.CreateChild("Price", rect);
    const float icon = height * 0.9f;
    // Both icons take the same spot at the row's left end, as one stands in for the other. For a
    // height of 40 they are 36 wide and the amount starts at 45.
    control.coinIcon = Ref<ViewObject>(
        AddPicture(row, "CoinIcon", LayoutRect::Point({0, 0.5f}, {icon * 0.5f, 0}, {icon, icon}),
                   "coin")
            .Object());
    control.adsIcon = Ref<ViewObject>(
        AddIcon(row, "AdsIcon", LayoutRect::Point({0, 0.5f}, {icon * 0.5f, 0}, {icon, icon}), "ads",
                color)
            .Object());
    Text& amount =
        AddText(row, "Amount", LayoutRect::Stretch({icon * 1.25f, 0}, {0, 0}), "", height, color);
    amount.align = TextAlign::Left;
    control.priceText = Ref<Text>(amount);
}

TakeBackButton& AddControl(Button& button) {
    auto& control = button.Object().AddComponent<TakeBackButton>();
    control.button = Ref<Button>(button);
    // Read once, when the control is built.
    control.price = take_back::Price();
    return control;
}

}  // namespace

Ref<Button> BuildTakeBack(ViewObject& parent, const LayoutRect& rect) {
    // The positions below are worked out from sizeDelta, so `rect` needs a fixed size; in a
    // stretched one sizeDelta would not be the button's size.
    const Point2 size = rect.sizeDelta;
    Button& button = AddPlateButton(parent, main_scene::TakeBack, rect, ColorType::Field, 0, 40);
    button.label = "Take back";
    TakeBackButton& control = AddControl(button);
    const float line = 40.0f;
    // Price first: the waiting face, added last, covers it.
    AddPrice(control, button.Object(),
             LayoutRect::Point({0.5f, 0}, {10, size.y * 0.3f}, {line * 2.6f, line}), line,
             ColorType::Text);
    AddIcon(button.Object(), "Icon", LayoutRect::Point({0, 1}, {36, -size.y * 0.3f}, {44, 44}),
            "undo");
    Text& label = AddText(
        button.Object(), "Label",
        LayoutRect::Point({0, 1}, {size.x * 0.5f + 30, -size.y * 0.3f}, {size.x - 70, line * 1.2f}),
        "Take back", line);
    label.align = TextAlign::Left;
    AddWaitingFace(button);
    return Ref<Button>(button);
}

Ref<Button> BuildTakeBackAction(ViewObject& parent, const LayoutRect& rect) {
    const float h = rect.sizeDelta.y;
    Button& button =
        AddActionButton(parent, main_scene::TakeBackMove, rect, "Take back the last move", "undo");
    TakeBackButton& control = AddControl(button);
    // The label leaves the right end to the price.
    if (ViewObject* label = button.Object().FindChild("Label"))
        label->Rect() = LayoutRect::Stretch({h * 0.6f, 0}, {h * 1.15f, 0});
    // With h = 120 the price is 120 wide and centred 72 from the right end, so it covers 12 to 132
    // from there; the label stops at 138 and stays clear of it.
    AddPrice(control, button.Object(),
             LayoutRect::Point({1, 0.5f}, {-h * 0.6f, 0}, {h * 1.0f, h * 0.4f}), h * 0.4f,
             ColorType::Background);
    AddWaitingFace(button);
    return Ref<Button>(button);
}

void BindTakeBack(ViewObject& root, const Ref<GameSelector>& selector) {
    std::vector<TakeBackButton*> controls;
    root.GetComponentsInChildren(controls, true);
    for (TakeBackButton* control : controls) {
        control->offered = [selector] {
            const GameSelector* owner = selector.Get();
            const BaseGameController* game = owner ? owner->currentGame.Get() : nullptr;
            // A pause, a panel or a locked mode holds the game's time: nothing is played.
            if (!game || Time::TimeScale() <= 0.0f || game->IsMoveRunning()) return false;
            // An empty answer for the mode's state key means there is no move to offer.
            return !take_back::Offered(game->StateKey()).empty();
        };
        control->takeBack = [selector](int coins) {
            GameSelector* owner = selector.Get();
            if (!owner || !owner->currentGame) return;
            // Kept as a copy, because it is used again after Make has changed the stored state.
            const std::string key = owner->currentGame->StateKey();
            // When Make refuses, nothing is counted and the game on screen is left as it is.
            if (!take_back::Make(key, coins)) return;
            // The day's result says how often it was helped.
            if (daily::Chosen()) daily::CountTakeBack(PrefStore::Current(), key);
            // Comes last: the mode is made again from the state Make has written back, so an
            // earlier call would bring up the game as it was before.
            owner->UpdateCurrentGame();
        };
    }
}

}  // namespace quorvel
