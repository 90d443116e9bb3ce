#include "app/MainScene.h"

#include "app/CarouselFlip.h"
#include "app/DailyControls.h"
#include "app/GamePreset.h"
#include "app/GameSelector.h"
#include "app/HowToPlayScreen.h"
#include "app/KeyboardRouter.h"
#include "app/MainLayout.h"
#include "app/RestartButton.h"
#include "app/RestartConfirmation.h"
#include "app/SaveTransfer.h"
#include "app/SettingsScreen.h"
#include "app/StatisticsKeeper.h"
#include "app/StatisticsScreen.h"
#include "app/TakeBackControls.h"
#include "app/ThemePanelView.h"
#include "board/TakeBack.h"
#include "engine/Engine.h"
#include "engine/FocusCursor.h"
#include "engine/LayoutGroup.h"
#include "engine/ReducedMotion.h"
#include "engine/Scene.h"
#include "modes/kit/ClickBinding.h"
#include "modes/kit/SceneKit.h"
#include "modes/kit/TemplateKit.h"
#include "services/AdsController.h"
#include "services/GameOverAds.h"
#include "services/NotificationManager.h"
#include "services/ShowAds.h"
#include "shell/CoinsCounter.h"
#include "shell/GameOverPanel.h"
#include "shell/HintPlate.h"
#include "shell/MonetizeButton.h"
#include "shell/NewBestBadge.h"
#include "shell/PlaySfx.h"
#include "shell/PriceLabel.h"
#include "shell/SaveProblemNotice.h"
#include "shell/ScoreCounter.h"
#include "shell/TopScoreCounter.h"
#include "shell/UnlockNotice.h"
#include "themes/SetCameraColor.h"
#include "themes/SetThemeBackground.h"

namespace quorvel {

using namespace scene;
namespace names = main_scene;

namespace {

// Layout units, y up. The bar, the scores and the carousel stand in a column of the reference
// width (MainLayout places it, and the mode's area, for the window's shape); the bar and the
// scores hang from the column's top and the carousel stands on its bottom. The mode's area is
// the reference size of every mode's template.
constexpr float Width = MainLayout::ColumnWidth;
constexpr float Height = MainLayout::ModeAreaHeight;
constexpr float ControlSize = MainLayout::ControlSize;
constexpr float Margin = MainLayout::Margin;
// The board's part of the mode's area, which the blocker and the overlays cover: from this
// far above the area's bottom to this far below its top.
constexpr float BoardBottom = 215.0f;
constexpr float BoardTop = 480.0f;

LayoutRect Centered(Point2 position, Point2 size) {
    return LayoutRect::Point({0.5f, 0.5f}, position, size);
}

// Hanging from the top of the column, `fromTop` down to the centre.
LayoutRect FromTop(float x, float fromTop, Point2 size) {
    return LayoutRect::Point({0.5f, 1.0f}, {x, -fromTop}, size);
}

// A column of the reference width, the window's whole height (MainLayout moves it).
ViewObject& AddColumn(ViewObject& parent, const std::string& name) {
    LayoutRect rect = LayoutRect::Stretch();
    rect.anchorMin.x = rect.anchorMax.x = 0.5f;
    rect.sizeDelta.x = Width;
    return parent.CreateChild(name, rect);
}

// The mode's area: the reference size at the middle of the window (MainLayout moves it).
ViewObject& AddModeArea(ViewObject& parent, const std::string& name) {
    return parent.CreateChild(name, Centered({0, 0}, {Width, Height}));
}

LayoutRect BoardRegion() {
    return LayoutRect::Stretch({0.0f, BoardBottom}, {0.0f, BoardTop});
}

// Takes the presses that miss the controls on it, so a sweep across it flips the carousel.
void AddSwipe(ViewObject& strip, const CarouselSwipe& flips) {
    Image& catcher = strip.AddComponent<Image>();
    catcher.color = {0, 0, 0, 0};
    CarouselSwipe& swipe = strip.AddComponent<CarouselSwipe>();
    swipe.previous = flips.previous;
    swipe.next = flips.next;
    swipe.pause = flips.pause;
}

struct Bar {
    Ref<ViewObject> root;
    Ref<Toggle> settings;
    Ref<Toggle> themes;
    Ref<Toggle> pause;
    Ref<Button> restart;
};

// A toggle on the bar's round plate, carrying one icon.
Ref<Toggle> AddIconToggle(ViewObject& bar, const std::string& name, const LayoutRect& rect,
                          const std::string& icon, const std::string& label) {
    ViewObject& object = bar.CreateChild(name, rect);
    AddPlate(object, ColorType::Field, rect.sizeDelta.y * 0.5f, true);
    const float inset = rect.sizeDelta.y * 0.22f;
    AddIcon(object, "Icon", LayoutRect::Stretch({inset, inset}, {inset, inset}), icon);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.label = label;
    return Ref<Toggle>(toggle);
}

Bar BuildBar(ViewObject& root) {
    Bar result;
    ViewObject& bar = root.CreateChild("Bar", FromTop(0, MainLayout::BarTop + ControlSize * 0.5f,
                                                      {Width - 2 * Margin, ControlSize}));
    result.root = Ref<ViewObject>(bar);

    // The balance, with a control that earns coins for a watched advertisement.
    constexpr float CoinsWidth = 400.0f;
    ViewObject& coins = bar.CreateChild(
        "Coins", LayoutRect::Point({0, 0.5f}, {CoinsWidth * 0.5f, 0}, {CoinsWidth, ControlSize}));
    AddPlate(coins, ColorType::Field, ControlSize * 0.5f, false);
    AddPicture(coins, "CoinIcon", LayoutRect::Point({0, 0.5f}, {58, 0}, {80, 80}), "coin");
    Text& balance = AddText(coins, names::CoinsLabel,
                            LayoutRect::Stretch({108, 0}, {ControlSize + 6, 0}), "0", 60);
    balance.align = TextAlign::Left;
    balance.Object().AddComponent<CoinsCounter>();
    Button& getCoins = AddPlateButton(
        coins, names::GetCoins,
        LayoutRect::Point({1, 0.5f}, {-ControlSize * 0.5f, 0}, {ControlSize, ControlSize}),
        ColorType::Text, 0, ControlSize * 0.5f);
    getCoins.label = "Get coins";
    AddPicture(getCoins.Object(), "Icon", LayoutRect::Stretch({18, 18}, {18, 18}), "coin_plus");
    AddWaitingFace(getCoins);
    coins.AddComponent<MonetizeButton>().getCoins = Ref<Button>(getCoins);

    // Right side: themes, settings (with the sound switch), pause, restart.
    auto slot = [](int fromRight) {
        return LayoutRect::Point({1, 0.5f},
                                 {-ControlSize * (fromRight + 0.5f) - 10.0f * fromRight, 0},
                                 {ControlSize, ControlSize});
    };
    // Opens the theme panel; the panel's scrim covers it while open, and closing switches it off.
    result.themes = AddIconToggle(bar, names::ThemesButton, slot(3), "themes", "Themes");
    // Opens the settings screen, whose backdrop covers it while open.
    result.settings = AddIconToggle(bar, names::SettingsButton, slot(2), "settings", "Settings");

    // Pause is a toggle on the same round plate; the selector shrinks the board behind it.
    result.pause = AddIconToggle(bar, names::PauseToggle, slot(1), "pause", "Pause");

    Button& restart = AddIconButton(bar, names::Restart, slot(0), "restart");
    restart.label = "Restart";
    result.restart = Ref<Button>(restart);
    return result;
}

// Over the best score: a tap there opens the statistics (the toggle returned).
Ref<Toggle> BuildStatisticsOpener(ViewObject& scores) {
    ViewObject& best =
        scores.CreateChild(names::StatisticsButton,
                           LayoutRect::Point({0.5f, 0.5f}, {Width * 0.3f, 0}, {400, ControlSize}));
    best.AddComponent<Image>().color = {0, 0, 0, 0};  // takes the tap over the best score
    Toggle& open = best.AddComponent<Toggle>();
    open.label = "Statistics";
    return Ref<Toggle>(open);
}

Ref<ViewObject> BuildScores(ViewObject& root) {
    ViewObject& scores = root.CreateChild(
        "Scores", FromTop(0, MainLayout::ScoresTop + MainLayout::ScoresHeight * 0.5f,
                          {Width - 2 * Margin, MainLayout::ScoresHeight}));
    auto column = [&](const std::string& name, float x, const std::string& caption,
                      const std::string& valueName, bool best) {
        ViewObject& block = scores.CreateChild(
            name, LayoutRect::Point({0.5f, 0.5f}, {x, 0}, {400, MainLayout::ScoresHeight}));
        AddText(block, "Caption", LayoutRect::Point({0.5f, 1}, {0, -23}, {400, 46}), caption,
                MainLayout::MinTextSize);
        Text& value =
            AddText(block, valueName, LayoutRect::Point({0.5f, 0}, {0, 40}, {400, 80}), "0", 80);
        // Each counter shows its value in the text of its own object.
        if (best)
            value.Object().AddComponent<TopScoreCounter>();
        else
            value.Object().AddComponent<ScoreCounter>();
    };
    // Apart enough for the take-back control between them.
    column("Score", -Width * 0.3f, "SCORE", names::ScoreLabel, false);
    column("Best", Width * 0.3f, "BEST", names::BestLabel, true);
    return Ref<ViewObject>(scores);
}

struct Navigation {
    Ref<ViewObject> root;
    Ref<Button> previous;
    Ref<Button> next;
    Ref<Text> title;
    std::vector<Ref<Toggle>> dots;
    std::vector<Ref<Button>> dotButtons;
};

// The carousel's strip on the column's bottom: the arrows with the current mode's name between
// them, and under them a dot for every mode, which shows the current one and goes to its own.
Navigation BuildNavigation(ViewObject& root, const std::vector<GamePreset>& presets) {
    Navigation nav;
    LayoutRect rect =
        LayoutRect::Point({0.5f, 0.0f}, {0, 0}, {Width - 2 * Margin, MainLayout::NavigationHeight});
    rect.pivot = {0.5f, 0.0f};
    ViewObject& bar = root.CreateChild(names::Navigation, rect);
    nav.root = Ref<ViewObject>(bar);
    const float arrowsY = MainLayout::ArrowsY;
    Button& previous = AddIconButton(
        bar, names::Previous,
        LayoutRect::Point({0, 0}, {ControlSize * 0.5f, arrowsY}, {ControlSize, ControlSize}),
        "arrow_left");
    previous.label = "Previous mode";
    nav.previous = Ref<Button>(previous);
    Button& next = AddIconButton(
        bar, names::Next,
        LayoutRect::Point({1, 0}, {-ControlSize * 0.5f, arrowsY}, {ControlSize, ControlSize}),
        "arrow_right");
    next.label = "Next mode";
    nav.next = Ref<Button>(next);
    nav.title = Ref<Text>(AddText(
        bar, names::ModeTitle,
        LayoutRect::Point({0.5f, 0}, {0, arrowsY}, {Width - 2 * Margin - 2 * ControlSize - 40, 80}),
        "", 52));

    const float dotsWidth = ControlSize * static_cast<float>(presets.size());
    ViewObject& dots = bar.CreateChild(
        "PageDots", LayoutRect::Point({0.5f, 0}, {0, MainLayout::DotsY}, {dotsWidth, ControlSize}));
    for (size_t i = 0; i < presets.size(); ++i) {
        // The whole cell takes the tap; the ring and its fill are small inside it.
        ViewObject& dot = dots.CreateChild(
            "Dot", LayoutRect::Point({0, 0.5f}, {ControlSize * (static_cast<float>(i) + 0.5f), 0},
                                     {ControlSize, ControlSize}));
        dot.AddComponent<Image>().color = {0, 0, 0, 0};
        ViewObject& ring = dot.CreateChild("Ring", Centered({0, 0}, {34, 34}));
        Image& ringImage = ring.AddComponent<Image>();
        ringImage.shape = ShapeKind::Ring;
        ringImage.thickness = 5;
        ringImage.raycastTarget = false;
        Paint(ring, ColorType::Text);
        ViewObject& fill = ring.CreateChild("On", LayoutRect::Stretch());
        Image& disc = fill.AddComponent<Image>();
        disc.shape = ShapeKind::Circle;
        disc.raycastTarget = false;
        Paint(fill, ColorType::Text);
        Button& go = AddButton(dot);
        go.role = "tab";
        go.label = presets[i].title;
        nav.dotButtons.emplace_back(go);
        // Shows which mode is current; the tap is the button's.
        Toggle& toggle = dot.AddComponent<Toggle>();
        toggle.interactable = false;
        toggle.graphic = Ref<ViewObject>(fill);
        nav.dots.emplace_back(toggle);
    }
    // With one mode there is nothing to flip to.
    if (presets.size() <= 1) {
        nav.previous->Object().SetActive(false);
        nav.next->Object().SetActive(false);
        dots.SetActive(false);
    }
    return nav;
}

struct Lock {
    Ref<PriceLabel> price;
    Ref<MonetizeButton> unlock;
};

// The offer over a locked mode: its price, in figures and in words, and the controls that pay
// it.
Lock BuildLock(ViewObject& overlays, const Ref<Toggle>& howToPlay) {
    Lock lock;
    ViewObject& label = overlays.CreateChild(names::PriceLabel, Centered({0, 175}, {920, 330}));
    AddPlate(label, ColorType::Field, 48, false);
    AddIcon(label, "Lock", LayoutRect::Point({0.5f, 1}, {0, -62}, {80, 80}), "lock");
    ViewObject& row =
        label.CreateChild("PriceRow", LayoutRect::Point({0.5f, 0.5f}, {0, 2}, {860, 100}));
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 18;
    Text& amount = AddText(row, "Amount", Centered({0, 0}, {100, 100}), "0", 84);
    Image& coin = AddPicture(row, "CoinIcon", Centered({0, 0}, {84, 84}), "coin");
    Image& ads = AddIcon(row, "AdsIcon", Centered({0, 0}, {84, 84}), "ads");
    Text& sentence =
        AddText(label, "Sentence", LayoutRect::Point({0.5f, 0}, {0, 62}, {860, 64}), "", 44);
    auto& priceLabel = label.AddComponent<PriceLabel>();
    priceLabel.priceText = Ref<Text>(amount);
    priceLabel.coinIcon = Ref<ViewObject>(coin.Object());
    priceLabel.adsIcon = Ref<ViewObject>(ads.Object());
    priceLabel.sentence = Ref<Text>(sentence);
    priceLabel.row = Ref<HorizontalLayoutGroup>(group);
    lock.price = Ref<PriceLabel>(priceLabel);

    ViewObject& controls =
        overlays.CreateChild(names::Unlock, Centered({0, -150}, {560, 2 * ControlSize + 20}));
    // Below the offer: what the mode is, before paying for it. Built first, so the offer
    // stays the first control for the keys.
    Button& rules = AddActionButton(
        controls, names::LockHowToPlay,
        LayoutRect::Point({0.5f, 0}, {0, -ControlSize * 0.5f - 20}, {520, ControlSize}),
        "How to play", "");
    rules.Object().AddComponent<ClickBinding>(Ref<Button>(rules), [howToPlay] {
        if (howToPlay) howToPlay->SetIsOn(true);
    });
    Button& watch =
        AddActionButton(controls, names::WatchAds,
                        LayoutRect::Point({0.5f, 1}, {0, -ControlSize * 0.5f}, {520, ControlSize}),
                        "Watch ad", "ads");
    AddWaitingFace(watch);
    Button& buy =
        AddActionButton(controls, names::Buy,
                        LayoutRect::Point({0.5f, 0}, {0, ControlSize * 0.5f}, {520, ControlSize}),
                        "Unlock", "coin", IconLook::Picture);
    auto& monetize = controls.AddComponent<MonetizeButton>();
    monetize.watchAds = Ref<Button>(watch);
    monetize.buyButton = Ref<Button>(buy);
    lock.unlock = Ref<MonetizeButton>(monetize);
    return lock;
}

// Names a mode as it is unlocked, over the middle of its board.
Ref<UnlockNotice> BuildUnlockNotice(ViewObject& overlays) {
    ViewObject& holder = overlays.CreateChild("UnlockNoticeHolder", LayoutRect::Stretch());
    auto& notice = holder.AddComponent<UnlockNotice>();
    ViewObject& plate = holder.CreateChild(names::UnlockNotice, Centered({0, 0}, {860, 130}));
    plate.SetActive(false);
    AddPlate(plate, ColorType::Text, 65, false);
    notice.plate = Ref<ViewObject>(plate);
    notice.line = Ref<Text>(AddText(plate, "Text", LayoutRect::Stretch({30, 0}, {30, 0}), "", 60,
                                    ColorType::Background));
    notice.sound = Sound{"unlock", 1.0f, 1.0f}.AddTo(holder, "Sfx");
    return Ref<UnlockNotice>(notice);
}

// The plate a mode's first-run rule is read on, in the middle of the band MainLayout keeps for
// it where nothing is played; shown while a hint is up.
Ref<HintPlate> BuildHintPlate(ViewObject& hintArea) {
    LayoutRect plateRect = LayoutRect::Stretch();
    plateRect.anchorMin.y = plateRect.anchorMax.y = 0.5f;
    ViewObject& plateObject = hintArea.CreateChild(HintPlate::ObjectName, plateRect);
    AddPlate(plateObject, ColorType::Text, 32, false);
    Ref<HintPlate> plate(plateObject.AddComponent<HintPlate>());
    plateObject.SetActive(false);
    return plate;
}

// Shown when the mode reports game over (shell/GameOverPanel): the veil dims the finished board,
// and a card comes up over its lower part, so its upper rows stay in view. The interstitial
// opens once the card is in.
Ref<ViewObject> BuildGameOver(ViewObject& overlays, ViewObject& veil) {
    ViewObject& panel = overlays.CreateChild(names::GameOver, LayoutRect::Stretch());
    panel.SetActive(false);
    ViewObject& card =
        panel.CreateChild("Card", LayoutRect::Point({0.5f, 0}, {0, 390}, {940, 740}));
    AddPlate(card, ColorType::Field, 56, true);
    AddText(card, "Title", LayoutRect::Point({0.5f, 1}, {0, -70}, {860, 100}), "No moves left", 80);
    auto result = [&](const char* name, float x, const char* caption) -> Text& {
        ViewObject& block =
            card.CreateChild(name, LayoutRect::Point({0.5f, 1}, {x, -220}, {400, 170}));
        AddText(block, "Caption", LayoutRect::Point({0.5f, 1}, {0, -26}, {400, 52}), caption, 42);
        return AddText(block, "Value", LayoutRect::Point({0.5f, 0}, {0, 55}, {400, 100}), "0", 96);
    };
    Text& score = result("FinalScore", -230, "SCORE");
    result("FinalBest", 230, "BEST").Object().AddComponent<TopScoreCounter>();

    // Under the score the coins this game won, under the best "New best!" when it was beaten.
    ViewObject& results = card.CreateChild("Results", LayoutRect::Stretch());
    ViewObject& coins =
        results.CreateChild("CoinsWon", LayoutRect::Point({0.5f, 1}, {-230, -345}, {300, 72}));
    AddPicture(coins, "Coin", LayoutRect::Point({0.5f, 0.5f}, {-60, 0}, {60, 60}), "coin");
    Text& won = AddText(coins, "Amount", LayoutRect::Stretch({130, 0}, {0, 0}), "+0", 52);
    won.align = TextAlign::Left;
    ViewObject& newBest =
        results.CreateChild(names::NewBest, LayoutRect::Point({0.5f, 1}, {230, -345}, {330, 72}));
    AddPlate(newBest, ColorType::Text, 36, false);
    AddText(newBest, "Text", LayoutRect::Stretch(), "New best!", 44, ColorType::Background);
    results.AddComponent<NewBestBadge>().badge = Ref<ViewObject>(newBest);
    // The move that ended the game can be taken back, for the same price as in play. Built
    // before "Play again", which stays the card's first control for the keys.
    BuildTakeBackAction(card, LayoutRect::Point({0.5f, 0}, {0, 260}, {900, ControlSize}));

    Button& again = AddActionButton(card, names::PlayAgain,
                                    LayoutRect::Point({0.5f, 0}, {0, 95}, {520, ControlSize}),
                                    "Play again", "restart");
    again.Object().AddComponent<RestartButton>();

    auto& moment = panel.AddComponent<GameOverPanel>();
    moment.veil = Ref<ViewObject>(veil);
    moment.card = Ref<ViewObject>(card);
    moment.score = Ref<Text>(score);
    moment.coins = Ref<Text>(won);
    moment.results = Ref<ViewObject>(results);
    // Played by the moment as its card comes in (a sound never plays on its own awakening).
    moment.sound = Sound{"gameover", 1.0f, 1.0f}.AddTo(panel, "Sfx");
    Ref<GameOverAds> ads(panel.AddComponent<GameOverAds>());
    moment.onIn = [ads] {
        if (ads) ads->Offer();
    };
    return Ref<ViewObject>(panel);
}

// Asks before a restart throws a score away; the bar's restart control opens it.
void BuildRestartConfirmation(ViewObject& modal, const Ref<Button>& restart,
                              const Ref<ShowAds>& interval) {
    ViewObject& dialog = modal.CreateChild(names::ConfirmRestart, LayoutRect::Stretch());
    dialog.SetActive(false);
    Image& backdrop = dialog.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.6f};  // takes every tap off the game behind it
    ViewObject& panel = dialog.CreateChild("Panel", Centered({0, 0}, {860, 560}));
    AddPlate(panel, ColorType::Field, 56, true);
    AddText(panel, "Title", LayoutRect::Point({0.5f, 1}, {0, -100}, {800, 100}),
            "Start a new game?", 76);
    AddText(panel, "Text", LayoutRect::Point({0.5f, 1}, {0, -200}, {800, 70}),
            "This game's score will be lost.", 44);
    Button& confirm = AddActionButton(panel, names::NewGame,
                                      LayoutRect::Point({0.5f, 0}, {-200, 110}, {360, ControlSize}),
                                      "New game", "restart");
    Button& cancel = AddPlateButton(panel, names::KeepPlaying,
                                    LayoutRect::Point({0.5f, 0}, {200, 110}, {360, ControlSize}),
                                    ColorType::Empty, 0, ControlSize * 0.5f);
    cancel.label = "Keep playing";
    cancel.Object().SetTag(Button::CancelTag);
    AddText(cancel.Object(), "Label", LayoutRect::Stretch(), "Keep playing", 46);

    auto& confirmation = dialog.AddComponent<RestartConfirmation>();
    confirmation.dialog = Ref<ViewObject>(dialog);
    confirmation.restart = Ref<RestartButton>(dialog.AddComponent<RestartButton>());
    confirmation.interval = interval;
    Ref<RestartConfirmation> ref(confirmation);
    restart->Object().AddComponent<ClickBinding>(restart, [ref] {
        if (ref) ref->Request();
    });
    confirm.Object().AddComponent<ClickBinding>(Ref<Button>(confirm), [ref] {
        if (ref) ref->Confirm();
    });
    cancel.Object().AddComponent<ClickBinding>(Ref<Button>(cancel), [ref] {
        if (ref) ref->Cancel();
    });
}

// Beside the carousel's arrows, in the row of the mode's name: the switch to the day's board
// (with the streak under its label) on the left, sharing the finished day's result on the
// right. The name keeps the room between them.
DailyControls& BuildDaily(const Navigation& nav) {
    ViewObject& row = *nav.root;
    constexpr float Wide = 156.0f;
    constexpr float Gap = 8.0f;
    const float x = ControlSize + Gap + Wide * 0.5f;
    const float y = MainLayout::ArrowsY;
    nav.title->Object().Rect().sizeDelta.x = Width - 2 * Margin - 2 * (ControlSize + Gap + Wide);
    ViewObject& toggleObject =
        row.CreateChild(names::DailyToggle, LayoutRect::Point({0, 0}, {x, y}, {Wide, ControlSize}));
    AddPlate(toggleObject, ColorType::Field, 40, true);
    Text& label = AddText(
        toggleObject, "Label",
        LayoutRect::Point({0.5f, 1}, {0, DailyControls::LabelOverStreak}, {Wide, 52}), "Daily", 44);
    Text& streak = AddText(toggleObject, names::DailyStreak,
                           LayoutRect::Point({0.5f, 0}, {0, 50}, {Wide, 48}), "", 40);
    // Drawn while the day's board is on: a bar under the label, so the choice shows without
    // relying on a colour.
    ViewObject& mark =
        toggleObject.CreateChild("On", LayoutRect::Point({0.5f, 0}, {0, 16}, {110, 8}));
    AddPlate(mark, ColorType::Text, 4, false);
    toggleObject.AddComponent<Button>();
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    toggle.label = "Daily";
    toggle.graphic = Ref<ViewObject>(mark);
    Button& share = AddPlateButton(row, names::ShareResult,
                                   LayoutRect::Point({1, 0}, {-x, y}, {Wide, ControlSize}),
                                   ColorType::Field, 0, 40);
    share.label = "Share the result";
    AddText(share.Object(), "Label", LayoutRect::Stretch(), "Share", 44);
    share.Object().SetActive(false);
    auto& controls = row.AddComponent<DailyControls>();
    controls.toggle = Ref<Toggle>(toggle);
    controls.streak = Ref<Text>(streak);
    controls.label = Ref<ViewObject>(label.Object());
    controls.share = Ref<Button>(share);
    return controls;
}

// A plate that says when progress stops being saved, in the band under the scores (MainLayout
// places its slot), so it never hides them nor the bar.
Ref<ViewObject> BuildSaveProblemNotice(ViewObject& column) {
    ViewObject& slot = column.CreateChild("SaveProblem", LayoutRect::Stretch());
    LayoutRect rect = LayoutRect::Point({0.5f, 1}, {0, 0}, {0, MainLayout::HintBandHeight});
    rect.anchorMin.x = 0.0f;
    rect.anchorMax.x = 1.0f;
    rect.pivot = {0.5f, 1};
    ViewObject& notice = slot.CreateChild(names::SaveProblemNotice, rect);
    notice.SetActive(false);
    AddPlate(notice, ColorType::Text, 36, false);
    const float line = MainLayout::HintBandHeight * 0.5f - 8;
    AddText(notice, "Text", LayoutRect::Point({0.5f, 1}, {0, -8 - line * 0.5f}, {940, line}),
            "Progress can't be saved", MainLayout::MinTextSize, ColorType::Background);
    Text& reason = AddText(notice, names::SaveProblemReason,
                           LayoutRect::Point({0.5f, 0}, {0, 8 + line * 0.5f}, {940, line}), "",
                           MainLayout::MinTextSize, ColorType::Background);
    auto& watcher = slot.AddComponent<SaveProblemNotice>();
    watcher.notice = Ref<ViewObject>(notice);
    watcher.line = Ref<Text>(reason);
    return Ref<ViewObject>(slot);
}

// The reduced-motion switch of the pause screen: a check box that shows the stored choice (its
// mark, not a colour, says it is on) and a label.
void BuildMotionSwitch(ViewObject& paused) {
    ViewObject& row =
        paused.CreateChild(names::MotionSwitch, Centered({0, -560}, {600, ControlSize}));
    AddPlate(row, ColorType::Field, ControlSize * 0.5f, true);
    ViewObject& box = row.CreateChild("Box", LayoutRect::Point({0, 0.5f}, {76, 0}, {72, 72}));
    AddPlate(box, ColorType::Text, 18, false);
    ViewObject& mark = box.CreateChild("Mark", LayoutRect::Stretch({10, 10}, {10, 10}));
    AddIcon(mark, "Icon", LayoutRect::Stretch(), "check", ColorType::Background);
    Text& label =
        AddText(row, "Label", LayoutRect::Stretch({136, 0}, {30, 0}), "Reduce motion", 46);
    label.align = TextAlign::Left;
    // A button as well: the veil around it takes presses, and a tap is only the switch's when
    // the switch takes the press itself.
    row.AddComponent<Button>();
    Toggle& toggle = row.AddComponent<Toggle>();
    toggle.label = "Reduce motion";
    toggle.graphic = Ref<ViewObject>(mark);
    toggle.SetIsOnWithoutNotify(ReducedMotion::IsOn());
    row.AddComponent<ToggleBinding>(Ref<Toggle>(toggle),
                                    [](bool on) { ReducedMotion::SetIsOn(on); });
}

// Over the board while the game is paused (minimised); a tap anywhere on it resumes.
ViewObject& BuildPaused(ViewObject& overlays, const Ref<Toggle>& pause, const Ref<Toggle>& settings,
                        const Ref<Toggle>& howToPlay) {
    ViewObject& paused = overlays.CreateChild("Paused", LayoutRect::Stretch());
    paused.SetActive(false);
    Image& veil = paused.AddComponent<Image>();
    veil.color = {0, 0, 0, 0};  // transparent, but takes the tap
    Button& resume = paused.AddComponent<Button>();
    resume.label = "Resume";
    paused.AddComponent<ClickBinding>(Ref<Button>(resume), [pause] {
        if (pause) pause->SetIsOn(false);
    });
    // Escape resumes too.
    paused.SetTag(Button::CancelTag);
    // Below the shrunk board, not over it.
    AddText(paused, "Caption", Centered({0, -345}, {800, 110}), "Paused", 88);
    AddText(paused, "Hint", Centered({0, -435}, {800, 60}), "Tap to resume", 42);
    // Built before the switch, which stays the screen's first control for the keys.
    auto opener = [&](const char* name, float x, const char* label, const Ref<Toggle>& toggle) {
        Button& open = AddActionButton(
            paused, name, Centered({x, -560 - ControlSize - 20}, {390, ControlSize}), label, "");
        open.Object().AddComponent<ClickBinding>(Ref<Button>(open), [toggle] {
            if (toggle) toggle->SetIsOn(true);
        });
    };
    opener(names::PauseSettings, -205, "Settings", settings);
    opener(names::PauseHowToPlay, 205, "How to play", howToPlay);
    BuildMotionSwitch(paused);
    return paused;
}

}  // namespace

void BuildMainScene() {
    std::vector<GamePreset> presets = GamePreset::LoadAll();
    Instantiate(
        {"Main", LayoutRect::Stretch(), [presets](ViewObject& root) {
             Engine& engine = Engine::Current();
             // Before anything reads the saves: an import or reset asked for in the last scene.
             save_transfer::ApplyPending();
             // Before any mode reads its state.
             take_back::FinishInterrupted();
             root.CreateChild("Camera").AddComponent<SetCameraColor>();
             ViewObject& background = root.CreateChild("Background", LayoutRect::Stretch());
             Image& pattern = background.AddComponent<Image>();
             pattern.raycastTarget = false;
             pattern.tileSize = {360, 384};  // the size of the pattern's tile
             background.AddComponent<SetThemeBackground>().image = Ref<Image>(pattern);

             // The layers, from the bottom up: the mode's board, the HUD, the panels
             // over the board, modal views, the banner, advertisements.
             auto layer = [&](SceneLayer which, const char* name) -> ViewObject& {
                 ViewObject& object = root.CreateChild(name, LayoutRect::Stretch());
                 engine.SetLayer(which, object);
                 return object;
             };
             ViewObject& game = AddModeArea(layer(SceneLayer::Game, "GameLayer"), "ModeArea");
             ViewObject& hudLayer = layer(SceneLayer::Hud, "HudLayer");
             ViewObject& hud = AddColumn(hudLayer, "Column");
             ViewObject& panelsLayer = layer(SceneLayer::Panels, "PanelsLayer");
             ViewObject& panels = AddModeArea(panelsLayer, "PanelsArea");
             ViewObject& modal = layer(SceneLayer::Modal, "ModalLayer");
             ViewObject& banner = layer(SceneLayer::Banner, "BannerLayer");
             ViewObject& advertising = layer(SceneLayer::Advertising, "AdsLayer");

             Bar bar = BuildBar(hud);
             // Opened from the pause screen, the settings and a locked mode's offer, and drawn
             // over them all; no control of its own.
             Ref<Toggle> howToPlay(root.CreateChild("HowToPlayToggle").AddComponent<Toggle>());
             howToPlay->interactable = false;
             Ref<ViewObject> scores = BuildScores(hud);
             Ref<Toggle> statisticsToggle = BuildStatisticsOpener(*scores);
             // Between the scores, as tall as a finger needs on the smallest phone.
             Ref<Button> takeBack = BuildTakeBack(*scores, Centered({0, 0}, {340, ControlSize}));
             // Where the first-run hint stands: under the scores, clear of the board.
             ViewObject& hintArea = hud.CreateChild(names::HintArea);
             Navigation nav = BuildNavigation(hud, presets);
             DailyControls& daily = BuildDaily(nav);
             CarouselSwipe flips;
             flips.previous = nav.previous;
             flips.next = nav.next;
             flips.pause = bar.pause;
             for (const Ref<ViewObject>& strip : {bar.root, scores, nav.root})
                 AddSwipe(*strip, flips);
             Ref<HintPlate> hintPlate = BuildHintPlate(hintArea);

             ViewObject& blocker = panels.CreateChild(names::FieldBlocker, BoardRegion());
             Image& veil = blocker.AddComponent<Image>();
             veil.color = {0, 0, 0, 0.55f};
             Paint(blocker, ColorType::Background, 0, false);  // keeps the veil's own alpha
             ViewObject& overlays = panels.CreateChild("Overlays", BoardRegion());
             Lock lock = BuildLock(overlays, howToPlay);
             Ref<ViewObject> gameOver = BuildGameOver(overlays, blocker);
             Ref<UnlockNotice> unlockNotice = BuildUnlockNotice(overlays);
             ViewObject& paused = BuildPaused(overlays, bar.pause, bar.settings, howToPlay);
             bar.pause->graphic = Ref<ViewObject>(paused);
             // Over the overlays: it may be opened over a locked mode or a finished game, whose
             // blocker and offers it keeps out of sight meanwhile.
             Ref<ThemePanel> themePanel =
                 BuildThemePanel(panelsLayer, bar.themes, Ref<ViewObject>(panels));

             Ref<SettingsScreen> settings =
                 BuildSettingsScreen(modal, bar.settings, statisticsToggle, howToPlay);
             Ref<StatisticsScreen> statistics = BuildStatisticsScreen(modal, statisticsToggle);
             Ref<HowToPlayScreen> rules = BuildHowToPlayScreen(modal, howToPlay);
             ViewObject& modalColumn = AddColumn(modal, "ModalColumn");
             Ref<ViewObject> notice = BuildSaveProblemNotice(modalColumn);

             root.CreateChild("Notifications").AddComponent<NotificationManager>();

             ViewObject& ads = advertising.CreateChild("Ads");
             ads.AddComponent<AdsController>().androidGameId = "quorvel-house";
             // A restart also offers an interstitial, at most once per interval.
             Ref<ShowAds> interval(ads.AddComponent<ShowAds>());
             BuildRestartConfirmation(modal, bar.restart, interval);

             // Keys reach the board and the controls; its cursor is drawn over everything.
             auto& keyboard = root.CreateChild("Keyboard").AddComponent<KeyboardRouter>();
             keyboard.previous = nav.previous;
             keyboard.next = nav.next;
             keyboard.pause = bar.pause;
             keyboard.takeBack = takeBack;

             // Before the mode starts, so its board is built where it stands.
             auto& layout = root.CreateChild("Layout").AddComponent<MainLayout>();
             layout.columns = {Ref<ViewObject>(hud), Ref<ViewObject>(modalColumn),
                               Ref<ViewObject>(themePanel->content->FindChild("ThemeColumn"))};
             layout.modeAreas = {Ref<ViewObject>(game), Ref<ViewObject>(panels)};
             layout.bannerSlot = Ref<ViewObject>(banner);
             layout.hintBands = {Ref<ViewObject>(hintArea), notice};
             layout.themePanel = bar.themes;
             layout.themeSheetHeight = ThemeSheetHeight;

             // Last, so every control above is awake when it starts the mode.
             ViewObject& selectorObject = root.CreateChild(names::Selector);
             auto& selector = selectorObject.AddComponent<GameSelector>();
             selector.gamePresets = presets;
             selector.navigation = nav.root;
             selector.fieldBlocker = Ref<ViewObject>(blocker);
             selector.next = nav.next;
             selector.previous = nav.previous;
             selector.toggles = nav.dots;
             selector.title = nav.title;
             selector.priceLabel = lock.price;
             selector.monetizeButton = lock.unlock;
             selector.gameOver = gameOver;
             selector.unlockNotice = unlockNotice;
             selector.hintPlate = hintPlate;
             selector.gameParent = Ref<ViewObject>(game);
             Ref<GameSelector> selectorRef(selector);
             daily.selector = selectorRef;
             BindTakeBack(root, selectorRef);
             settings->selector = selectorRef;
             statistics->selector = selectorRef;
             rules->selector = selectorRef;
             root.CreateChild("StatisticsKeeper").AddComponent<StatisticsKeeper>().selector =
                 selectorRef;
             selectorObject.AddComponent<ToggleBinding>(bar.pause, [selectorRef](bool paused) {
                 if (selectorRef) selectorRef->MinimizeCurrentGame(paused);
             });
             for (size_t i = 0; i < nav.dotButtons.size(); ++i) {
                 const int index = static_cast<int>(i);
                 selectorObject.AddComponent<ClickBinding>(nav.dotButtons[i], [selectorRef, index] {
                     if (selectorRef) selectorRef->Select(index);
                 });
             }
             layout.selector = selectorRef;
             keyboard.cursor =
                 Ref<FocusCursor>(root.CreateChild(names::Cursor).AddComponent<FocusCursor>());
         }});
}

void FinishMoveInFlight() {
    ViewObject* selector = Scene::Find(names::Selector);
    GameSelector* games = selector ? selector->GetComponent<GameSelector>() : nullptr;
    if (games && games->currentGame) games->currentGame->FinishMoveNow();
}

}  // namespace quorvel
