/*
 * Builds the statistics card and fills it one page at a time. Show picks the page of the
 * selector's current mode, flushes the statistics and fills the card before the panel opens; the
 * arrows call Flip, which moves the page index and fills it again. The texts of LineNames, the
 * results of ValuesOf and the labels in `values` are matched by index alone, so a line added or
 * moved in one must be added or moved in the others. The builder does not set `selector`; while it
 * is unset, the totals are the one page there is.
 */
#include "app/StatisticsScreen.h"

#include <cstdio>

#include "app/MainLayout.h"
#include "app/MainScene.h"
#include "engine/Image.h"
#include "engine/PrefStore.h"
#include "modes/kit/ClickBinding.h"
#include "modes/kit/SceneKit.h"
#include "progress/Daily.h"

namespace quorvel {

using namespace scene;

namespace {

// Reference units, as the settings screen's card.
constexpr float ColumnWidth = 1080.0f;
constexpr Point2 CardSize{980.0f, 1200.0f};
constexpr float LineWidth = 840.0f;
// The eighth line sits at -370 - 7 * 104 = -1098, within the card's height of 1200; a ninth would
// sit at -1202, below the card.
constexpr float LineStep = 104.0f;
constexpr float FirstLine = -370.0f;  // from the card's top

// Whole minutes, rounded down: 59 seconds give "0 min", and 3900 seconds are 65 minutes and give
// "1 h 05 min".
std::string Duration(int seconds) {
    const int minutes = seconds / 60;
    char text[32];
    if (minutes < 60)
        std::snprintf(text, sizeof text, "%d min", minutes);
    else
        std::snprintf(text, sizeof text, "%d h %02d min", minutes / 60, minutes % 60);
    return text;
}

// Across every mode, so the same on each page.
std::string DailyStreak() {
    // Worked out from the stored finished days at every fill, so a page flipped after midnight
    // already counts with the new day.
    return daily::StreakWords(
        daily::Streak(daily::FinishedDays(PrefStore::Current()), daily::Today()));
}

}  // namespace

const std::vector<std::string>& StatisticsScreen::LineNames() {
    static const std::vector<std::string> names = {"Games played",   "Games finished", "Best score",
                                                   "Highest number", "Total score",    "Coins won",
                                                   "Time played",    "Daily streak"};
    return names;
}

std::vector<std::string> StatisticsScreen::ValuesOf(const ModeStatistics& entry) {
    // A mode without numbers on its board has no highest one.
    return {
        std::to_string(entry.played),     std::to_string(entry.finished),
        std::to_string(entry.bestScore),  entry.highest > 0 ? std::to_string(entry.highest) : "-",
        std::to_string(entry.totalScore), std::to_string(entry.coinsWon),
        Duration(entry.seconds),          DailyStreak()};
}

void StatisticsScreen::Show() {
    // Without a selector, page 0 is the totals page, as there are no modes before it.
    page = selector ? static_cast<size_t>(selector->currentGameIndex) : 0;
    // What the board has gathered in time so far counts too.
    Statistics::Current().Flush();
    Fill();
    HeldPanel::Show();
}

void StatisticsScreen::Flip(int step) {
    const size_t pages = (selector ? selector->gamePresets.size() : 0) + 1;
    // `page` is unsigned, so a step back adds pages - 1 instead of subtracting one. With 4 modes
    // there are 5 pages: back from page 0 gives (0 + 4) % 5 = 4, the totals, and on from page 4
    // gives 5 % 5 = 0. The size of `step` does not matter, just its sign.
    page = (page + (step >= 0 ? 1 : pages - 1)) % pages;
    Fill();
}

void StatisticsScreen::Fill() {
    const std::vector<GamePreset> none;
    const std::vector<GamePreset>& presets = selector ? selector->gamePresets : none;
    // An index equal to the number of presets means the totals; a larger one would read past the
    // end of the presets below.
    if (page > presets.size()) page = 0;
    const bool totals = page == presets.size();
    Statistics& statistics = Statistics::Current();
    // Statistics are looked up by the preset's name, while the heading shows its title.
    const ModeStatistics entry = totals ? statistics.Totals() : statistics.Of(presets[page].name);
    if (title) title->text = totals ? TotalsTitle : presets[page].title;
    const std::vector<std::string> shown = ValuesOf(entry);
    for (size_t i = 0; i < values.size() && i < shown.size(); ++i)
        if (values[i]) values[i]->text = shown[i];
}

Ref<StatisticsScreen> BuildStatisticsScreen(ViewObject& layer, const Ref<Toggle>& open) {
    ViewObject& holder = layer.CreateChild("StatisticsHolder", LayoutRect::Stretch());
    ViewObject& content = holder.CreateChild(main_scene::Statistics, LayoutRect::Stretch());
    // Hidden until opened. The component goes on the holder above it, which is not switched off
    // here.
    content.SetActive(false);
    auto& screen = holder.AddComponent<StatisticsScreen>();
    screen.timeHold = StatisticsScreen::TimeHold;
    screen.showToggle = open;
    screen.content = Ref<ViewObject>(content);
    Ref<StatisticsScreen> ref(screen);

    Image& backdrop = content.AddComponent<Image>();
    backdrop.color = {0, 0, 0, 0.6f};  // takes every tap off the game behind it
    LayoutRect columnRect = LayoutRect::Stretch();
    // Both horizontal anchors meet in the middle, so sizeDelta.x is the column's whole width,
    // while its height still stretches with the layer.
    columnRect.anchorMin.x = columnRect.anchorMax.x = 0.5f;
    columnRect.sizeDelta.x = ColumnWidth;
    ViewObject& column = content.CreateChild("StatisticsColumn", columnRect);
    ViewObject& card =
        column.CreateChild("StatisticsCard", LayoutRect::Point(Centre, {}, CardSize));
    AddPlate(card, ColorType::Background, 56, true);

    AddText(card, "Heading", LayoutRect::Point({0.5f, 1}, {-60, -100}, {700, 80}), "Statistics",
            64);
    Button& close = AddIconButton(
        card, main_scene::CloseStatistics,
        LayoutRect::Point({1, 1}, {-100, -100}, {MainLayout::ControlSize, MainLayout::ControlSize}),
        "close");
    close.label = "Close";
    close.Object().SetTag(Button::CancelTag);
    screen.hideButtons.emplace_back(close);

    // The page's mode between the arrows that flip it.
    auto arrow = [&](const char* name, float x, const char* icon, const char* label, int step) {
        Button& button =
            AddIconButton(card, name,
                          LayoutRect::Point({0.5f, 1}, {x, -230},
                                            {MainLayout::ControlSize, MainLayout::ControlSize}),
                          icon);
        button.label = label;
        // `ref` and `step` are captured by value because the handler runs long after this function
        // has returned; `card` and `ref` in the outer lambda may be references, as that one is
        // used during the build alone.
        button.Object().AddComponent<ClickBinding>(Ref<Button>(button), [ref, step] {
            if (ref) ref->Flip(step);
        });
    };
    arrow(main_scene::StatisticsPrevious, -380, "arrow_left", "Previous page", -1);
    arrow(main_scene::StatisticsNext, 380, "arrow_right", "Next page", 1);
    screen.title = Ref<Text>(AddText(card, main_scene::StatisticsMode,
                                     LayoutRect::Point({0.5f, 1}, {0, -230}, {560, 80}), "", 54));

    for (size_t i = 0; i < StatisticsScreen::LineNames().size(); ++i) {
        ViewObject& line = card.CreateChild(
            "Line", LayoutRect::Point({0.5f, 1}, {0, FirstLine - LineStep * static_cast<float>(i)},
                                      {LineWidth, LineStep - 14}));
        AddPlate(line, ColorType::Field, (LineStep - 14) * 0.5f, false);
        // Of the line's 840 units the name has 40 to 540 and the value 520 to 800. The two boxes
        // overlap by 20, but their texts are aligned to opposite ends.
        AddText(line, "Name", LayoutRect::Stretch({40, 0}, {300, 0}),
                StatisticsScreen::LineNames()[i], 46)
            .align = TextAlign::Left;
        Text& value = AddText(line, "Value", LayoutRect::Stretch({520, 0}, {40, 0}), "0", 46);
        value.align = TextAlign::Right;
        // Pushed in the order of LineNames, which is the order Fill writes in.
        screen.values.emplace_back(value);
    }
    return ref;
}

}  // namespace quorvel
