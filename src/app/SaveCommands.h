#pragma once
// The command-line tools for saves: --dump-saves and --reset-saves.

#include <ostream>

#include "platform/PrefStore.h"

namespace quorvel {

// Prints every stored key with its value as one JSON object, keys sorted; returns the exit code.
int DumpSaves(PrefStore& store, std::ostream& out);

// Prints how many entries there are, then deletes them all; returns the exit code.
int ResetSaves(PrefStore& store, std::ostream& out);

}  // namespace quorvel
