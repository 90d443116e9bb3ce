#pragma once
// A scene with one mode alone: the themed background, the coin balance, the mode's score and
// best score, and the mode's board made from its template and named after the mode. It serves
// `quorvel --mode ID`, the bot and the tests until the main scene with the carousel takes over.

#include <string>

namespace quorvel {

// Registers the view templates of every mode (and their effects); call once before building.
void RegisterModeTemplates();

// Builds the scene under the current engine's canvas; false (and nothing built) when no mode
// template has that id.
bool BuildModeScene(const std::string& modeId);

}  // namespace quorvel
