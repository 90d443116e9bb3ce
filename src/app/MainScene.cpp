#include "app/MainScene.h"

#include "app/DailyControls.h"
#include "app/GamePreset.h"
#include "app/GameSelector.h"
#include "app/KeyboardRouter.h"
#include "app/ModeRoom.h"
#include "app/RestartButton.h"
#include "app/RestartConfirmation.h"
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
#include "shell/SfxButton.h"
#include "shell/TopScoreCounter.h"
#include "shell/UnlockNotice.h"
#include "themes/SetCameraColor.h"
#include "themes/SetThemeBackground.h"

namespace quorvel {

using namespace scene;
namespace names = main_scene;

namespace {

// Reference layout: 1080 × 1920 units, y up. Everything stands in one portrait column of the
// reference width, centred in the window; a wider window shows more background beside it.
// The bar and the scores hang from the column's top and the carousel stands on its bottom; the
// mode's area, the reference size, is centred between them, so in a taller window the extra
// height goes above the board and below the mode's pieces, never over anything.
constexpr float Width = 1080.0f;
constexpr float Height = 1920.0f;
constexpr float BannerHeight = 150.0f;
constexpr float BarFromTop = BannerHeight + 82.0f;
constexpr float ScoreFromTop = BarFromTop + 158.0f;
constexpr float ScoresBottom = ScoreFromTop + 85.0f;  // from the top
constexpr float NavigationY = 110.0f;
constexpr float NavigationTop = NavigationY + 70.0f;
// The board's part of the mode's area, which the blocker and the overlays cover.
constexpr float BoardBottom = 215.0f;
constexpr float BoardTop = Height - ScoreFromTop - 90.0f;
constexpr float HudButton = 116.0f;
constexpr float Margin = 28.0f;

LayoutRect Centered(Point2 position, Point2 size) {
    return LayoutRect::Point({0.5f, 0.5f}, position, size);
}

// Hanging from the top of the column, `fromTop` down to the centre.
LayoutRect FromTop(float x, float fromTop, Point2 size) {
    return LayoutRect::Point({0.5f, 1.0f}, {x, -fromTop}, size);
}

// The column: the reference width, the window's whole height.
ViewObject& AddColumn(ViewObject& parent, const std::string& name) {
    LayoutRect rect = LayoutRect::Stretch();
    rect.anchorMin.x = rect.anchorMax.x = 0.5f;
    rect.sizeDelta.x = Width;
    return parent.CreateChild(name, rect);
}

// The mode's area: the reference size at the middle of the window.
ViewObject& AddModeArea(ViewObject& parent, const std::string& name) {
    return parent.CreateChild(name, Centered({0, 0}, {Width, Height}));
}

LayoutRect BoardRegion() {
    return LayoutRect::Stretch({0.0f, BoardBottom}, {0.0f, Height - BoardTop});
}

struct Bar {
    Ref<Toggle> themes;
    Ref<Toggle> pause;
    Ref<Button> restart;
};

// A toggle on the bar's round plate, carrying one icon.
Ref<Toggle> AddIconToggle(ViewObject& bar, const std::string& name, const LayoutRect& rect,
                          const std::string& icon) {
    ViewObject& object = bar.CreateChild(name, rect);
    AddPlate(object, ColorType::Field, rect.sizeDelta.y * 0.5f, true);
    AddIcon(object, "Icon", LayoutRect::Stretch({26, 26}, {26, 26}), icon);
    return Ref<Toggle>(object.AddComponent<Toggle>());
}

Bar BuildBar(ViewObject& root) {
    Bar result;
    ViewObject& bar =
        root.CreateChild("Bar", FromTop(0, BarFromTop, {Width - 2 * Margin, HudButton}));

    // The balance, with a control that earns coins for a watched advertisement.
    ViewObject& coins =
        bar.CreateChild("Coins", LayoutRect::Point({0, 0.5f}, {210, 0}, {420, HudButton}));
    coins.Rect().pivot = {0.5f, 0.5f};
    AddPlate(coins, ColorType::Field, HudButton * 0.5f, false);
    AddPicture(coins, "CoinIcon", LayoutRect::Point({0, 0.5f}, {60, 0}, {86, 86}), "coin");
    Text& balance =
        AddText(coins, names::CoinsLabel, LayoutRect::Stretch({118, 0}, {112, 0}), "0", 60);
    balance.align = TextAlign::Left;
    balance.Object().AddComponent<CoinsCounter>();
    Button& getCoins =
        AddPlateButton(coins, names::GetCoins, LayoutRect::Point({1, 0.5f}, {-56, 0}, {96, 96}),
                       ColorType::Text, 0, 48);
    AddPicture(getCoins.Object(), "Icon", LayoutRect::Stretch({12, 12}, {12, 12}), "coin_plus");
    AddWaitingFace(getCoins);
    coins.AddComponent<MonetizeButton>().getCoins = Ref<Button>(getCoins);

    // Right side: themes, sound, pause, restart.
    auto slot = [](int fromRight) {
        return LayoutRect::Point({1, 0.5f},
                                 {-HudButton * (fromRight + 0.5f) - 22.0f * fromRight, 0},
                                 {HudButton, HudButton});
    };
    // Opens the theme panel; the panel's scrim covers it while open, and closing switches it off.
    result.themes = AddIconToggle(bar, names::ThemesButton, slot(3), "themes");

    Button& sound = AddIconButton(bar, names::SoundButton, slot(2), "sound_on");
    auto& sfx = sound.Object().AddComponent<SfxButton>();
    sfx.icon = Ref<Image>(sound.Object().FindChild("Icon")->GetComponent<Image>());
    sfx.sfxOn = {"on", "sound_on"};
    sfx.sfxOff = {"off", "sound_off"};
    Ref<SfxButton> sfxRef(sfx);
    sound.Object().AddComponent<ClickBinding>(Ref<Button>(sound), [sfxRef] {
        if (sfxRef) sfxRef->ChangeState();
    });

    // Pause is a toggle on the same round plate; the selector shrinks the board behind it.
    result.pause = AddIconToggle(bar, names::PauseToggle, slot(1), "pause");

    result.restart = Ref<Button>(AddIconButton(bar, names::Restart, slot(0), "restart"));
    return result;
}

void BuildScores(ViewObject& root) {
    auto column = [&](const std::string& name, float x, const std::string& caption,
                      const std::string& valueName, bool best) {
        ViewObject& block = root.CreateChild(name, FromTop(x, ScoreFromTop, {400, 170}));
        AddText(block, "Caption", LayoutRect::Point({0.5f, 1}, {0, -26}, {400, 52}), caption, 40);
        Text& value =
            AddText(block, valueName, LayoutRect::Point({0.5f, 0}, {0, 55}, {400, 100}), "0", 92);
        // Each counter shows its value in the text of its own object.
        if (best)
            value.Object().AddComponent<TopScoreCounter>();
        else
            value.Object().AddComponent<ScoreCounter>();
    };
    // Apart enough for the take-back control between them.
    column("Score", -Width * 0.3f, "SCORE", names::ScoreLabel, false);
    column("Best", Width * 0.3f, "BEST", names::BestLabel, true);
}

struct Navigation {
    Ref<ViewObject> root;
    Ref<Button> previous;
    Ref<Button> next;
    std::vector<Ref<Toggle>> dots;
};

Navigation BuildNavigation(ViewObject& root, size_t presetCount) {
    Navigation nav;
    ViewObject& bar = root.CreateChild(
        "Navigation", LayoutRect::Point({0.5f, 0.0f}, {0, NavigationY}, {Width - 2 * Margin, 140}));
    nav.root = Ref<ViewObject>(bar);
    nav.previous = Ref<Button>(AddIconButton(
        bar, names::Previous, LayoutRect::Point({0, 0.5f}, {70, 0}, {128, 128}), "arrow_left"));
    nav.next = Ref<Button>(AddIconButton(
        bar, names::Next, LayoutRect::Point({1, 0.5f}, {-70, 0}, {128, 128}), "arrow_right"));
    ViewObject& dots = bar.CreateChild("PageDots", Centered({0, 0}, {600, 60}));
    dots.AddComponent<HorizontalLayoutGroup>().spacing = 26;
    for (size_t i = 0; i < presetCount; ++i) {
        ViewObject& dot = dots.CreateChild("Dot", Centered({0, 0}, {30, 30}));
        Image& ring = dot.AddComponent<Image>();
        ring.shape = ShapeKind::Ring;
        ring.thickness = 5;
        ring.raycastTarget = false;
        Paint(dot, ColorType::Text);
        ViewObject& fill = dot.CreateChild("On", LayoutRect::Stretch());
        Image& disc = fill.AddComponent<Image>();
        disc.shape = ShapeKind::Circle;
        disc.raycastTarget = false;
        Paint(fill, ColorType::Text);
        Toggle& toggle = dot.AddComponent<Toggle>();
        toggle.interactable = false;
        toggle.graphic = Ref<ViewObject>(fill);
        nav.dots.emplace_back(toggle);
    }
    // With one mode there is nothing to flip to.
    if (presetCount <= 1) {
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
Lock BuildLock(ViewObject& overlays) {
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

    ViewObject& controls = overlays.CreateChild(names::Unlock, Centered({0, -140}, {560, 260}));
    Button& watch =
        AddActionButton(controls, names::WatchAds,
                        LayoutRect::Point({0.5f, 1}, {0, -60}, {520, 116}), "Watch ad", "ads");
    AddWaitingFace(watch);
    Button& buy =
        AddActionButton(controls, names::Buy, LayoutRect::Point({0.5f, 0}, {0, 60}, {520, 116}),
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

// The room for a mode's first-run rule where nothing is played, and its plate, shown while a
// hint is up. The room also lays out the mode's area and the panels' area over it.
Ref<HintPlate> BuildHintRoom(ViewObject& hudLayer, ViewObject& modeArea, ViewObject& panelsArea) {
    ViewObject& area = hudLayer.CreateChild(ModeRoom::ObjectName);
    LayoutRect plateRect = LayoutRect::Stretch();
    plateRect.anchorMin.y = plateRect.anchorMax.y = 0.5f;
    ViewObject& plateObject = area.CreateChild(HintPlate::ObjectName, plateRect);
    AddPlate(plateObject, ColorType::Text, 32, false);
    Ref<HintPlate> plate(plateObject.AddComponent<HintPlate>());
    plateObject.SetActive(false);

    auto& room = area.AddComponent<ModeRoom>();
    room.columnWidth = Width;
    room.margin = Margin;
    room.scoresBottomFromTop = ScoresBottom;
    room.navigationTop = NavigationTop;
    // The mode's board and pieces stand between the carousel and the scores as laid out at the
    // reference height.
    room.contentBottom = NavigationTop;
    room.contentTop = Height - ScoresBottom;
    room.modeArea = Ref<ViewObject>(modeArea);
    room.panelsArea = Ref<ViewObject>(panelsArea);
    room.hintArea = Ref<ViewObject>(area);
    room.plate = plate;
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
    BuildTakeBackAction(card, LayoutRect::Point({0.5f, 0}, {0, 250}, {860, 120}));

    Button& again =
        AddActionButton(card, names::PlayAgain, LayoutRect::Point({0.5f, 0}, {0, 95}, {520, 130}),
                        "Play again", "restart");
    again.Object().AddComponent<RestartButton>();

    auto& moment = panel.AddComponent<GameOverPanel>();
    moment.veil = Ref<ViewObject>(veil);
    moment.card = Ref<ViewObject>(card);
    moment.score = Ref<Text>(score);
    moment.coins = Ref<Text>(won);
    moment.results = Ref<ViewObject>(results);
    Ref<PlaySfx> sound = Sound{"gameover", 1.0f, 1.0f}.AddTo(panel, "Sfx");
    sound->playOnAwake = false;
    moment.sound = sound;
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
                                      LayoutRect::Point({0.5f, 0}, {-200, 110}, {360, 120}),
                                      "New game", "restart");
    Button& cancel = AddPlateButton(panel, names::KeepPlaying,
                                    LayoutRect::Point({0.5f, 0}, {200, 110}, {360, 120}),
                                    ColorType::Empty, 0, 60);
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

// Beside the carousel's arrows: the switch to the day's board (with the streak under its label)
// on the left, sharing the finished day's result on the right.
DailyControls& BuildDaily(const Navigation& nav) {
    ViewObject& row = *nav.root;
    ViewObject& toggleObject =
        row.CreateChild(names::DailyToggle, LayoutRect::Point({0, 0.5f}, {234, 0}, {180, 136}));
    AddPlate(toggleObject, ColorType::Field, 40, true);
    AddText(toggleObject, "Label", LayoutRect::Point({0.5f, 1}, {0, -40}, {180, 56}), "Daily", 44);
    Text& streak = AddText(toggleObject, names::DailyStreak,
                           LayoutRect::Point({0.5f, 0}, {0, 44}, {180, 44}), "", 36);
    // Drawn while the day's board is on: a bar under the label, so the choice shows without
    // relying on a colour.
    ViewObject& mark =
        toggleObject.CreateChild("On", LayoutRect::Point({0.5f, 0}, {0, 12}, {120, 8}));
    AddPlate(mark, ColorType::Text, 4, false);
    toggleObject.AddComponent<Button>();
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    toggle.graphic = Ref<ViewObject>(mark);
    Button& share =
        AddPlateButton(row, names::ShareResult, LayoutRect::Point({1, 0.5f}, {-234, 0}, {180, 136}),
                       ColorType::Field, 0, 40);
    AddText(share.Object(), "Label", LayoutRect::Stretch(), "Share", 44);
    share.Object().SetActive(false);
    auto& controls = row.AddComponent<DailyControls>();
    controls.toggle = Ref<Toggle>(toggle);
    controls.streak = Ref<Text>(streak);
    controls.share = Ref<Button>(share);
    return controls;
}

// A strip under the bar that says when progress stops being saved.
void BuildSaveProblemNotice(ViewObject& column) {
    ViewObject& holder = column.CreateChild("SaveProblem", LayoutRect::Stretch());
    ViewObject& notice = holder.CreateChild(names::SaveProblemNotice,
                                            FromTop(0, ScoreFromTop, {Width - 2 * Margin, 120}));
    notice.SetActive(false);
    AddPlate(notice, ColorType::Text, 36, false);
    Text& line = AddText(notice, "Text", LayoutRect::Stretch({30, 0}, {30, 0}), "", 42,
                         ColorType::Background);
    auto& watcher = holder.AddComponent<SaveProblemNotice>();
    watcher.notice = Ref<ViewObject>(notice);
    watcher.line = Ref<Text>(line);
}

// The reduced-motion switch of the pause screen: a check box that shows the stored choice (its
// mark, not a colour, says it is on) and a label.
void BuildMotionSwitch(ViewObject& paused) {
    ViewObject& row = paused.CreateChild(names::MotionSwitch, Centered({0, -580}, {600, 116}));
    AddPlate(row, ColorType::Field, 58, true);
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
    toggle.graphic = Ref<ViewObject>(mark);
    toggle.SetIsOnWithoutNotify(ReducedMotion::IsOn());
    row.AddComponent<ToggleBinding>(Ref<Toggle>(toggle),
                                    [](bool on) { ReducedMotion::SetIsOn(on); });
}

// Over the board while the game is paused (minimised); a tap anywhere on it resumes.
ViewObject& BuildPaused(ViewObject& overlays, const Ref<Toggle>& pause) {
    ViewObject& paused = overlays.CreateChild("Paused", LayoutRect::Stretch());
    paused.SetActive(false);
    Image& veil = paused.AddComponent<Image>();
    veil.color = {0, 0, 0, 0};  // transparent, but takes the tap
    Button& resume = paused.AddComponent<Button>();
    paused.AddComponent<ClickBinding>(Ref<Button>(resume), [pause] {
        if (pause) pause->SetIsOn(false);
    });
    // Escape resumes too.
    paused.SetTag(Button::CancelTag);
    // Below the shrunk board, not over it.
    AddText(paused, "Caption", Centered({0, -345}, {800, 110}), "Paused", 88);
    AddText(paused, "Hint", Centered({0, -435}, {800, 60}), "Tap to resume", 42);
    BuildMotionSwitch(paused);
    return paused;
}

}  // namespace

void BuildMainScene() {
    std::vector<GamePreset> presets = GamePreset::LoadAll();
    Instantiate(
        {"Main", LayoutRect::Stretch(), [presets](ViewObject& root) {
             Engine& engine = Engine::Current();
             // Before any mode reads its state.
             take_back::FinishInterrupted();
             root.CreateChild("Camera").AddComponent<SetCameraColor>();
             ViewObject& background = root.CreateChild("Background", LayoutRect::Stretch());
             Image& pattern = background.AddComponent<Image>();
             pattern.raycastTarget = false;
             pattern.tileSize = {360, 384};  // the size of the pattern's tile
             background.AddComponent<SetThemeBackground>().image = Ref<Image>(pattern);

             // The layers, from the bottom up: the mode's board, the HUD, the panels
             // over the board, modal views, advertisements.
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
             ViewObject& advertising = layer(SceneLayer::Advertising, "AdsLayer");

             Bar bar = BuildBar(hud);
             BuildScores(hud);
             Ref<Button> takeBack = BuildTakeBack(hud, FromTop(0, ScoreFromTop, {290, 150}));
             Navigation nav = BuildNavigation(hud, presets.size());
             DailyControls& daily = BuildDaily(nav);
             Ref<HintPlate> hintPlate = BuildHintRoom(hudLayer, game, panels);

             ViewObject& blocker = panels.CreateChild(names::FieldBlocker, BoardRegion());
             Image& veil = blocker.AddComponent<Image>();
             veil.color = {0, 0, 0, 0.55f};
             Paint(blocker, ColorType::Background, 0, false);  // keeps the veil's own alpha
             ViewObject& overlays = panels.CreateChild("Overlays", BoardRegion());
             Lock lock = BuildLock(overlays);
             Ref<ViewObject> gameOver = BuildGameOver(overlays, blocker);
             Ref<UnlockNotice> unlockNotice = BuildUnlockNotice(overlays);
             ViewObject& paused = BuildPaused(overlays, bar.pause);
             bar.pause->graphic = Ref<ViewObject>(paused);
             // Over the overlays: it may be opened over a locked mode or a finished game, whose
             // blocker and offers it keeps out of sight meanwhile.
             BuildThemePanel(panelsLayer, bar.themes, Ref<ViewObject>(panels));

             BuildSaveProblemNotice(AddColumn(modal, "ModalColumn"));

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

             // Last, so every control above is awake when it starts the mode.
             ViewObject& selectorObject = root.CreateChild(names::Selector);
             auto& selector = selectorObject.AddComponent<GameSelector>();
             selector.gamePresets = presets;
             selector.navigation = nav.root;
             selector.fieldBlocker = Ref<ViewObject>(blocker);
             selector.next = nav.next;
             selector.previous = nav.previous;
             selector.toggles = nav.dots;
             selector.priceLabel = lock.price;
             selector.monetizeButton = lock.unlock;
             selector.gameOver = gameOver;
             selector.unlockNotice = unlockNotice;
             selector.hintPlate = hintPlate;
             selector.gameParent = Ref<ViewObject>(game);
             Ref<GameSelector> selectorRef(selector);
             daily.selector = selectorRef;
             BindTakeBack(root, selectorRef);
             selectorObject.AddComponent<ToggleBinding>(bar.pause, [selectorRef](bool paused) {
                 if (selectorRef) selectorRef->MinimizeCurrentGame(paused);
             });
             keyboard.cursor =
                 Ref<FocusCursor>(root.CreateChild(names::Cursor).AddComponent<FocusCursor>());
         }});
}

}  // namespace quorvel
