#pragma once
// The tools for saves: --dump-saves, --import-saves and --reset-saves on the desktop, and the
// export and import of the web page, which move saves between the two in the same form.

#include <ostream>
#include <string>

#include "engine/PrefStore.h"

namespace quorvel {

// Prints every stored key with its value as one JSON object, keys sorted; returns the exit code.
int DumpSaves(PrefStore& store, std::ostream& out);

// Replaces the saves with those of `text`, a JSON object of key to string or whole number as
// DumpSaves prints it: every entry of the text is written and every other entry deleted. The
// reminder schedule belongs to the device and stays as it is, whatever the text holds. Text
// that is not such an object changes nothing. Prints what it did, or what is wrong; returns
// the exit code (0, or 2 for text that is not saves).
int ImportSaves(PrefStore& store, const std::string& text, std::ostream& out);

// Prints how many entries there are, then deletes them all; returns the exit code.
int ResetSaves(PrefStore& store, std::ostream& out);

}  // namespace quorvel
