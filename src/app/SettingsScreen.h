#pragma once
// The settings screen, opened from the bar and from the pause screen: sound, reduced motion and
// vibration switches, the keys of the mode being played, export and import of the saves with
// the file's path, a reset of all progress that asks first, and the game's version. Every
// switch is stored as it is pressed and read back at the next start; the game's time is held
// while the screen is open.

#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/ViewObject.h"
#include "shell/HeldPanel.h"
#include "shell/SfxButton.h"

namespace quorvel {

class GameSelector;

// The screen's own parts: the pages it shows over its list and the lines it fills in.
class SettingsScreen : public HeldPanel {
public:
    static constexpr const char* TimeHold = "Settings";

    // The sound switch's keeper, which sets the mixer at the start and on every change.
    Ref<SfxButton> sound;
    // Asked for the mode being played, whose keys the help lists.
    Ref<GameSelector> selector;
    Ref<ViewObject> keysPage;
    std::vector<Ref<Text>> keyLines;
    Ref<ViewObject> resetPage;
    Ref<Text> status;
    // The switches, each with the stored choice it shows: set afresh at every opening, as the
    // bar's sound control and the pause screen's switch change the same choices.
    std::vector<std::pair<Ref<Toggle>, bool (*)()>> switches;

    void Show() override;
    void ShowKeys();
    void ShowReset();
    // Back from a page to the list.
    void ShowList();
    void SetStatus(const std::string& line);

    // What the keys do now: the mode's own keys, then those of the whole game.
    std::vector<std::string> KeyHelp() const;
};

// Builds the screen into `layer`, shown while `open` is on.
// Its Statistics and How to play controls switch `statistics` and `howToPlay` on.
Ref<SettingsScreen> BuildSettingsScreen(ViewObject& layer, const Ref<Toggle>& open,
                                        const Ref<Toggle>& statistics,
                                        const Ref<Toggle>& howToPlay);

}  // namespace quorvel
