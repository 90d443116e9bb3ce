#pragma once
// The statistics screen: one page per mode (the one being played first) and one of the totals
// of every mode, flipped with its arrows. The game's time is held while it is
// open.

#include <string>
#include <vector>

#include "app/GameSelector.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "progress/Statistics.h"
#include "shell/HeldPanel.h"

namespace quorvel {

class StatisticsScreen : public HeldPanel {
public:
    static constexpr const char* TimeHold = "Statistics";
    // The page after the last mode's.
    static constexpr const char* TotalsTitle = "All modes";

    Ref<GameSelector> selector;
    Ref<Text> title;
    // One value per line, in the order of LineNames().
    std::vector<Ref<Text>> values;

    static const std::vector<std::string>& LineNames();
    // The lines' values of one entry, in words ("1 h 05 min").
    static std::vector<std::string> ValuesOf(const ModeStatistics& entry);

    void Show() override;
    // To the next page (a step of 1) or the previous one (-1), round the end.
    void Flip(int step);
    // The page shown: a mode's index, or the number of modes for the totals.
    size_t Page() const { return page; }

private:
    void Fill();
    size_t page = 0;
};

// Builds the screen into `layer`, shown while `open` is on.
Ref<StatisticsScreen> BuildStatisticsScreen(ViewObject& layer, const Ref<Toggle>& open);

}  // namespace quorvel
