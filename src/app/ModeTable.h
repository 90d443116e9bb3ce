#pragma once
// The modes the game knows, gathered by the build from every mode folder's registration
// (modes/kit/ModeRegistration.h), in the order of their folders: the carousel's presets
// (assets/presets.json) name a mode by its template; the main scene registers every mode's
// templates from here, and the tests, the bot, the fuzzers and scripts/test go through every
// mode from here.

#include <functional>
#include <string>
#include <vector>

#include "modes/kit/ModeRegistration.h"

namespace quorvel {

const std::vector<ModeRegistration>& ModeTable();
// The registration of the mode whose template has this name; nullptr when there is none.
const ModeRegistration* FindMode(const std::string& templateName);

// Registers the effects the modes share and every mode's templates. Call once before building
// scenes (a second call throws: each template is registered once).
void RegisterGameTemplates();
// Registers the mode's templates unless they are already (its game template, named by its id,
// is): the carousel registers the mode it shows, and the web page the others after its first
// frame.
void RegisterModeTemplates(const ModeRegistration& mode);

// Every registration of every mode folder, as the build's registry gathers them.
std::vector<ModeRegistration> RegisteredModes();

}  // namespace quorvel
