#pragma once
// What a mode tells the game about itself, in its folder's Registration.cpp: the names it goes
// by, how to build its views, the record its board is saved in and how long the bot plays it.
// The build gathers every folder's registrations into the mode table (app/ModeTable.h), so a
// mode is added by its folder, its data files and one line of assets/presets.json.

#include <memory>
#include <string>
#include <vector>

#include "progress/GameState.h"

namespace quorvel {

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
};

template <typename State>
std::unique_ptr<GameState> NewState() {
    return std::make_unique<State>();
}

}  // namespace quorvel
