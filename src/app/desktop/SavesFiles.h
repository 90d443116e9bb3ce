#pragma once
// The files of the desktop's saves commands: a saves file read within bounds, and the copy of
// the saves an import keeps in the data folder before it changes them.

#include <filesystem>
#include <string>

#include "app/SaveCommands.h"

namespace quorvel {

// Reads the saves file at `path` into `text`: a regular file (never a device, a pipe or a folder,
// which could be read forever or block) of at most MaxSavesBytes. Returns "" or why it cannot.
std::string ReadSavesFile(const std::filesystem::path& path, std::string& text);

// Writes `saves` to a new file in `folder`, on the disk before it returns: SavesCopyStem() and
// ".json", with "-2", "-3", ... before ".json" when that is taken.
KeptCopy KeepSavesInFolder(const std::filesystem::path& folder, const std::string& saves);

}  // namespace quorvel
