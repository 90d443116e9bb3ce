#pragma once
// The day's game on the mode's page: a switch between the free game and the day's board, which
// also shows the streak, and, once the day's game is finished, a control that shares its
// result. The selector makes the mode again on each change of the switch.

#include <string>

#include "app/GameSelector.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Text.h"
#include "progress/Daily.h"

namespace quorvel {

class DailyControls : public Component {
public:
    Ref<Toggle> toggle;
    Ref<Text> streak;
    // The switch's "Daily": over the streak while it shows, in the middle of the plate without it.
    static constexpr float LabelOverStreak = -42.0f;
    Ref<ViewObject> label;
    Ref<Button> share;
    Ref<GameSelector> selector;

    // The result of the day's game of the current mode as the player shares it; empty when no
    // day's game is finished.
    std::string FinishedResult() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Choose(bool dayGame);

    // What the streak was counted from.
    std::string countedFrom;
    daily::Date countedOn;
    Subscription changed;
    Subscription shared;
};

}  // namespace quorvel
