#pragma once
// Where the player's saves live: the --data-dir option, else QUORVEL_DATA_DIR, else
// $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel.

#include <filesystem>
#include <optional>
#include <string>

namespace quorvel {

// The folder by the rule above, without touching the disk; empty when none applies (no home).
std::filesystem::path LocateDataDirectory(const std::optional<std::string>& dataDirOption);

// The folder by the rule above, created when missing; empty (and one error logged) when it
// cannot be made.
std::filesystem::path PrepareDataDirectory(const std::optional<std::string>& dataDirOption);

}  // namespace quorvel
