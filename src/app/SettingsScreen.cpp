/*
 * Builds the settings card in code and runs it while it is open. BuildSettingsScreen makes a
 * holder that stays active and, under it, the content that starts hidden; the switches, the action
 * buttons and the two pages all hang below that content. Their callbacks reach the screen through
 * a Ref that they test first. Show brings the switches up to date with the stored choices, goes
 * back to the list and clears the status line before the panel opens.
 */
#include "app/SettingsScreen.h"

#include "app/GameSelector.h"
#include "app/MainLayout.h"
#include "app/MainScene.h"
#include "app/SaveTransfer.h"
#include "board/BoardKeys.h"
#include "engine/Image.h"
#include "engine/ReducedMotion.h"
#include "engine/Vibration.h"
#include "modes/kit/ClickBinding.h"
#include "modes/kit/SceneKit.h"

namespace quorvel {

using namespace scene;

namespace {

// Reference units, as the rest of the main scene: a card of the column's width but for its
// margins, short enough for a landscape window's height.
constexpr float ColumnWidth = 1080.0f;
// The controls stand in two columns, so the card fits a phone held sideways too.
constexpr Point2 CardSize{1024.0f, 1180.0f};
constexpr float RowWidth = 900.0f;
// The columns are centred 250 either side of the middle and 480 wide, so they span 10 to 490 on
// each side: a gap of 20 between them and 22 left to the edge of the 1024 wide card.
constexpr float ColumnOffset = 250.0f;
constexpr float HalfWidth = 480.0f;
constexpr float RowHeight = MainLayout::ControlSize;
constexpr float RowStep = RowHeight + 14.0f;
constexpr float FirstRow = -250.0f;  // from the card's top
// 12 CSS pixels on a 360-pixel-wide phone, where the column is a third of its size.
constexpr float SmallText = MainLayout::MinTextSize;
constexpr float LineStep = 62.0f;
// KeyHelp adds three lines of its own, which leaves seven for a board; ShowKeys drops what goes
// beyond ten. The tenth line sits at -230 - 9 * 62 = -788, above the Back button centred at -1070.
constexpr size_t MaxKeyLines = 10;

// A row of the left (-1) or right (1) column, or across the card (0).
LayoutRect Row(int index, int side) {
    // Measured from the card's top centre, with y falling downwards: Row(1, 1) lies at x 250, one
    // RowStep below the first row. Side 0 cancels the offset and takes the full width.
    return LayoutRect::Point({0.5f, 1}, {side * ColumnOffset, FirstRow - index * RowStep},
                             {side == 0 ? RowWidth : HalfWidth, RowHeight});
}

// A switch row: a check box that shows the stored choice (its mark, not a colour, says it is
// on) and a label; pressing the row flips it.
void AddSwitch(SettingsScreen& screen, ViewObject& parent, const std::string& name,
               const LayoutRect& rect, const std::string& label, bool (*stored)(),
               std::function<void(bool)> changed) {
    ViewObject& row = parent.CreateChild(name, rect);
    AddPlate(row, ColorType::Field, RowHeight * 0.5f, true);
    // Centred at 76 and 72 wide, the box spans 40 to 112 from the row's left end; the label starts
    // at 124, so these numbers change together.
    ViewObject& box = row.CreateChild("Box", LayoutRect::Point({0, 0.5f}, {76, 0}, {72, 72}));
    AddPlate(box, ColorType::Text, 18, false);
    ViewObject& mark = box.CreateChild("Mark", LayoutRect::Stretch({10, 10}, {10, 10}));
    AddIcon(mark, "Icon", LayoutRect::Stretch(), "check", ColorType::Background);
    AddText(row, "Label", LayoutRect::Stretch({124, 0}, {12, 0}), label, 44).align =
        TextAlign::Left;
    row.AddComponent<Button>().label = label;
    Toggle& toggle = row.AddComponent<Toggle>();
    toggle.graphic = Ref<ViewObject>(mark);
    toggle.SetIsOnWithoutNotify(stored());
    // Kept with the function that reads its setting, so that Show can refresh the switch without
    // knowing which setting it is.
    screen.switches.emplace_back(Ref<Toggle>(toggle), stored);
    row.AddComponent<ToggleBinding>(Ref<Toggle>(toggle), std::move(changed));
}

// The button is returned for further set-up, as AddPage does when it tags Back.
Button& AddAction(ViewObject& parent, const std::string& name, const LayoutRect& rect,
                  const std::string& label, std::function<void()> pressed) {
    Button& button = AddActionButton(parent, name, rect, label, "");
    button.Object().AddComponent<ClickBinding>(Ref<Button>(button), std::move(pressed));
    return button;
}

// A page over the list, with its title and a way back (Escape presses it).
ViewObject& AddPage(ViewObject& card, const std::string& name, const std::string& title,
                    const Ref<SettingsScreen>& screen) {
    ViewObject& page = card.CreateChild(name, LayoutRect::Stretch());
    page.SetActive(false);
    AddPlate(page, ColorType::Background, 56, true);
    AddText(page, "Title", LayoutRect::Point({0.5f, 1}, {0, -110}, {RowWidth, 90}), title, 64);
    Button& back =
        AddAction(page, name + "Back", LayoutRect::Point({0.5f, 0}, {0, 110}, {520, RowHeight}),
                  "Back", [screen] {
                      if (screen) screen->ShowList();
                  });
    back.Object().SetTag(Button::CancelTag);
    return page;
}

// The file's name, then its folder on a line of its own, so a long path keeps a readable size.
std::pair<std::string, std::string> SaveFileLines() {
    // With a folder set, the first line reads "quorvel-saves.json in" and the second is the
    // folder. A carrier's place is looked at only without a folder.
    const auto [folder, name] = save_transfer::FileFolderAndName();
    if (folder.empty() && !save_transfer::CarrierPlace().empty())
        return {"Saves go out and come in as", save_transfer::CarrierPlace()};
    if (folder.empty()) return {"No data folder:", "the saves stay in this run"};
    return {name + " in", folder};
}

}  // namespace

void SettingsScreen::Show() {
    // A choice may have changed since the switches were built. They are set without notifying, so
    // that showing a choice does not run its `changed` function and store it again.
    for (auto& [toggle, stored] : switches)
        if (toggle) toggle->SetIsOnWithoutNotify(stored());
    ShowList();
    SetStatus("");
    HeldPanel::Show();
}

// The list's own controls stay active beneath a page, so hiding both pages is enough to return to
// it. The same call serves either Back button and a fresh Show.
void SettingsScreen::ShowList() {
    if (keysPage) keysPage->SetActive(false);
    if (resetPage) resetPage->SetActive(false);
}

void SettingsScreen::ShowKeys() {
    // Fetched at each opening, because the keys depend on the game then selected. Unused lines are
    // blanked: with 6 lines of help the last four of ten become empty, where text of an earlier,
    // longer list could otherwise remain.
    const std::vector<std::string> lines = KeyHelp();
    for (size_t i = 0; i < keyLines.size(); ++i)
        if (keyLines[i]) keyLines[i]->text = i < lines.size() ? lines[i] : "";
    if (keysPage) keysPage->SetActive(true);
}

void SettingsScreen::ShowReset() {
    if (resetPage) resetPage->SetActive(true);
}

void SettingsScreen::SetStatus(const std::string& line) {
    if (status) status->text = line;
}

std::vector<std::string> SettingsScreen::KeyHelp() const {
    std::vector<std::string> lines;
    // BuildSettingsScreen does not set `selector`, so its caller has to. Without it, without a
    // current game, or when that game has no BoardKeys, only the common keys below are listed.
    if (selector && selector->currentGame) {
        if (auto* keys = selector->currentGame->GetComponent<BoardKeys>()) lines = keys->Help();
    }
    lines.insert(lines.end(), {"Escape: pause, or close what is open",
                               "Page Up, Page Down: change mode", "U or Backspace: take back"});
    return lines;
}

Ref<SettingsScreen> BuildSettingsScreen(ViewObject& layer, const Ref<Toggle>& open,
                                        const Ref<Toggle>& statistics,
                                        const Ref<Toggle>& howToPlay) {
    ViewObject& holder = layer.CreateChild("SettingsHolder", LayoutRect::Stretch());
    ViewObject& content = holder.CreateChild(main_scene::Settings, LayoutRect::Stretch());
    content.SetActive(false);
    // Placed on the holder, not on the content, which is inactive while the screen is closed.
    auto& screen = holder.AddComponent<SettingsScreen>();
    screen.timeHold = SettingsScreen::TimeHold;
    screen.showToggle = open;
    screen.content = Ref<ViewObject>(content);
    // On the holder, which is always awake, so the mixer follows the stored choice from the start.
    auto& sound = holder.AddComponent<SfxButton>();
    sound.sfxOn = {"on", ""};
    sound.sfxOff = {"off", ""};
    screen.sound = Ref<SfxButton>(sound);
    // The callbacks outlive this function, so they capture this Ref by value and not the local
    // reference `screen`.
    Ref<SettingsScreen> ref(screen);

    Image& backdrop = content.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.6f};  // takes every tap off the game behind it
    LayoutRect columnRect = LayoutRect::Stretch();
    // Bringing both x anchors to the middle turns the stretched width into a fixed one:
    // sizeDelta.x is now the whole width, while the height still follows the window.
    columnRect.anchorMin.x = columnRect.anchorMax.x = 0.5f;
    columnRect.sizeDelta.x = ColumnWidth;
    ViewObject& column = content.CreateChild("SettingsColumn", columnRect);
    ViewObject& card = column.CreateChild("SettingsCard", LayoutRect::Point(Centre, {}, CardSize));
    AddPlate(card, ColorType::Background, 56, true);

    // Shifted 60 to the left to make room for the close button: the title ends 290 right of the
    // card's centre, and the button is centred at 412.
    AddText(card, "Title", LayoutRect::Point({0.5f, 1}, {-60, -110}, {700, 90}), "Settings", 70);
    Button& close =
        AddIconButton(card, main_scene::CloseSettings,
                      LayoutRect::Point({1, 1}, {-100, -110}, {RowHeight, RowHeight}), "close");
    close.label = "Close";
    close.Object().SetTag(Button::CancelTag);
    // Only Close hides the whole panel; the Back buttons of the pages are left out because they
    // return to the list.
    screen.hideButtons.emplace_back(close);

    AddSwitch(screen, card, main_scene::SoundSwitch, Row(0, -1), "Sound", &SfxButton::IsOn,
              [ref](bool on) {
                  // Stored first, so that UpdateState finds the new choice.
                  SfxButton::SetIsOn(on);
                  if (ref && ref->sound) ref->sound->UpdateState();
              });
    AddSwitch(screen, card, main_scene::SettingsMotion, Row(1, -1), "Reduce motion",
              &ReducedMotion::IsOn, [](bool on) { ReducedMotion::SetIsOn(on); });
    AddSwitch(screen, card, main_scene::VibrationSwitch, Row(2, -1), "Vibration", &Vibration::IsOn,
              [](bool on) { Vibration::SetIsOn(on); });
    AddAction(card, main_scene::KeysHelp, Row(3, -1), "Keyboard keys", [ref] {
        if (ref) ref->ShowKeys();
    });
    AddAction(card, main_scene::ExportSaves, Row(0, 1), "Export saves", [ref] {
        if (ref) ref->SetStatus(save_transfer::Export());
    });
    AddAction(card, main_scene::ImportSaves, Row(1, 1), "Import saves", [ref] {
        if (ref) ref->SetStatus(save_transfer::Import());
    });
    // Read once, while the screen is built, so the folder or carrier has to be set before that for
    // these lines to be right.
    const auto [file, folder] = SaveFileLines();
    ViewObject& where = card.CreateChild("SavesFile", Row(2, 1));
    AddText(where, "File", LayoutRect::Point({0.5f, 1}, {0, -25}, {HalfWidth, 50}), file,
            SmallText);
    AddText(where, "Folder", LayoutRect::Point({0.5f, 0}, {0, 25}, {HalfWidth, 50}), folder,
            SmallText);
    // Centred 170 above the card's bottom, over the version line centred at 50. It starts empty
    // and is filled by what Export and Import return.
    screen.status = Ref<Text>(
        AddText(card, "Status", LayoutRect::Point({0.5f, 1}, {0, -1010}, {RowWidth, 60}), "", 44));
    // The statistics and the rules open through their own toggles, as this screen does through
    // `open`; these callbacks do not close the settings.
    AddAction(card, main_scene::SettingsStatistics, Row(4, -1), "Statistics", [statistics] {
        if (statistics) statistics->SetIsOn(true);
    });
    AddAction(card, main_scene::SettingsHowToPlay, Row(3, 1), "How to play", [howToPlay] {
        if (howToPlay) howToPlay->SetIsOn(true);
    });
    AddAction(card, main_scene::ResetProgress, Row(4, 1), "Reset progress", [ref] {
        if (ref) ref->ShowReset();
    });
    AddText(card, "Version", LayoutRect::Point({0.5f, 0}, {0, 50}, {RowWidth, 60}),
            std::string("Version ") + QUORVEL_VERSION, 40);

    ViewObject& keys = AddPage(card, main_scene::KeysPage, "Keyboard keys", ref);
    // The line objects are made once and left empty; ShowKeys puts the words in.
    for (size_t i = 0; i < MaxKeyLines; ++i) {
        screen.keyLines.emplace_back(
            AddText(keys, "Line",
                    LayoutRect::Point({0.5f, 1}, {0, -230 - LineStep * static_cast<float>(i)},
                                      {RowWidth, LineStep}),
                    "", 42));
    }
    screen.keysPage = Ref<ViewObject>(keys);

    ViewObject& reset = AddPage(card, main_scene::ResetPage, "Reset all progress?", ref);
    // The last line has to agree with save_transfer::KeptByReset, which decides what survives: a
    // setting added to one belongs in the other.
    const char* lost[] = {"Lost: your coins, the modes and themes",
                          "you unlocked, every game in progress,", "scores, bests and statistics.",
                          "Kept: sound, motion and vibration."};
    // Each line steps down 72, to -250, -322, -394 and -466, well above the Reset button centred
    // at -900.
    float y = -250;
    for (const char* line : lost) {
        AddText(reset, "Line", LayoutRect::Point({0.5f, 1}, {0, y}, {RowWidth, LineStep}), line,
                44);
        y -= LineStep + 10;
    }
    // The press only leaves the request and asks for a new scene, so nothing here closes the page
    // or sets a status.
    AddAction(reset, main_scene::ConfirmReset,
              LayoutRect::Point({0.5f, 0}, {0, 280}, {520, RowHeight}), "Reset",
              [] { save_transfer::ResetProgress(); });
    screen.resetPage = Ref<ViewObject>(reset);
    return ref;
}

}  // namespace quorvel
