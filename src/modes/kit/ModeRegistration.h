#pragma once
// What a mode tells the game about itself, in its folder's Registration.cpp: the names it goes
// by, how to build its views, the record its board is saved in, how long the bot plays it and
// what its bricks take from its themes.
// The build gathers every folder's registrations into the mode table (app/ModeTable.h), so a
// mode is added by its folder, its data files and one line of assets/presets.json.

#include <memory>
#include <string>
#include <vector>

#include "progress/GameState.h"

namespace quorvel {

// What tells the colours of the mode's bricks apart besides their hue.
enum class ColorCue {
    // The brick's number: in figures, or in a picture of its own where the theme labels with
    // pictures (the dice's pips).
    Number,
    // A mark of its own, which only a theme that labels with pictures gives (the rings).
    Mark,
    // Nothing: the colour tells the game nothing, and the brick carries no label.
    None,
};

// What the mode's bricks take from its theme collection (assets/Themes/ThemesCollection<id>),
// which the checks of the shipped themes hold every theme of it to.
struct BrickColors {
    // How many colour indices a brick can take in play, each with a colour of its own (a mode
    // whose editor values choose it reads them).
    int (*count)() = nullptr;
    ColorCue cue = ColorCue::Number;
    // How many of the next colour indices each one must stand apart from in lightness: the
    // numbers a merge turns it into, or just the next colour. None where the dice's numbers
    // alone tell them apart.
    int distinctNext = 0;
};

struct ModeRegistration {
    // The mode's folder under src/modes/ (the build's registry checks it).
    std::string folder;
    // The mode's view template, which its presets name; also the id of its usual preset.
    std::string id;
    // The other names one mode goes by, side by side: its board controller's class, its
    // saved-state record and its player (play/), whose registration carries the same name.
    std::string controller;
    std::string record;
    std::string player;
    // Registers the mode's view templates (its board controller's and its pieces').
    void (*registerTemplates)() = nullptr;
    // A new record of the mode's saved-state kind, for readers of saved texts.
    std::unique_ptr<GameState> (*newState)() = nullptr;
    // How many moves the suite's bot game plays in it (the bot's --moves default).
    long botMoves = 0;
    // The names of the mode's own pieces beside its board in the main scene, each a control a
    // finger presses, and of the one that stands between the board and the carousel, if any:
    // what the layout checks keep apart from the rest.
    std::vector<std::string> pieces;
    std::string pieceBelowBoard;
    BrickColors colors;
};

template <typename State>
std::unique_ptr<GameState> NewState() {
    return std::make_unique<State>();
}

}  // namespace quorvel
