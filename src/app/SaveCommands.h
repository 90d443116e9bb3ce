#pragma once
// The tools for saves: --dump-saves, --import-saves and --reset-saves on the desktop, and the
// export and import of the web page, which move saves between the two in the same form.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/PrefStore.h"

namespace quorvel {

// The largest saves text an import takes: every record of every mode fits many times over, and
// the saved-text parser takes no more.
constexpr size_t MaxSavesBytes = size_t{1} << 20;

// Every stored key with its value as one JSON object, keys sorted, and a line end.
std::string DumpSaves(PrefStore& store);

// The name of a copy of the saves an import keeps, without its ".json": this and the UTC time
// (saves-before-import-20250102T030405Z).
std::string SavesCopyStem();

// Where a copy of the saves was kept ("" when it could not be), or why not.
struct KeptCopy {
    std::string where;
    std::string error;
};
// Keeps `saves` (the store's saves as DumpSaves prints them) somewhere the player can find them.
using KeepCopy = std::function<KeptCopy(const std::string& saves)>;

// Replaces the saves with those of `text`, a JSON object of key to string or whole number as
// DumpSaves prints it. Every entry is checked with the reader the game reads it with, and the
// text must hold the progress record, as every export does; the first entry that fails refuses
// the whole text (exit code 2). Then the saves as they are go to `keep`, and the new ones replace
// them in one step (exit code 1 when either cannot be done). Only a valid text, once a copy of
// the old saves is kept, changes anything. The reminder schedule belongs to the device and
// stays as it is, whatever the text holds. Adds what it did, or what is wrong, to `out`; returns
// the exit code.
int ImportSaves(PrefStore& store, const std::string& text, std::string& out, const KeepCopy& keep);

// Adds how many entries there are to `out`, then deletes them all; returns the exit code.
int ResetSaves(PrefStore& store, std::string& out);

}  // namespace quorvel
