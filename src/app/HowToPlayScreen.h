#pragma once
// How to play the mode in the carousel: its rules in a few short lines and a small picture of
// its first-run hint (the hand where it presses, and where it carries to). Opened from the
// pause screen, the settings and a locked mode's offer; the game's time is held while open.

#include <string>
#include <vector>

#include "app/GameSelector.h"
#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "shell/HeldPanel.h"

namespace quorvel {

class HowToPlayScreen : public HeldPanel {
public:
    static constexpr const char* TimeHold = "HowToPlay";

    Ref<GameSelector> selector;
    Ref<Text> title;
    std::vector<Ref<Text>> lines;
    // The picture: the hand at the hint's press, a mark where it carries to.
    Ref<ViewObject> hand;
    Ref<ViewObject> target;

    // The rules of a mode, by its template; none for a template it does not know.
    static const std::vector<std::string>& RulesOf(const std::string& gameTemplate);

    void Show() override;
};

// Builds the screen into `layer`, shown while `open` is on.
Ref<HowToPlayScreen> BuildHowToPlayScreen(ViewObject& layer, const Ref<Toggle>& open);

}  // namespace quorvel
