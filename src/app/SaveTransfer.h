#pragma once
// The settings screen's export, import and reset of the saves. Export writes the saves, as
// --dump-saves prints them, to a file in the data folder; import reads that file back through
// the same checks as --import-saves. An import or a reset replaces the saves under the live
// records, so it waits for the scene to go: it is applied as the next scene is built, before
// anything reads the saves, and the game starts again on them.

#include <functional>
#include <string>
#include <vector>

#include "app/SaveCommands.h"

namespace quorvel::save_transfer {

// Where the saves' file goes and how the platform reads it and keeps a copy of the saves an
// import replaces. Without a folder, the default, no file is offered.
struct Files {
    std::string folder;
    // Reads the file into `text`; returns "" or why it cannot.
    std::function<std::string(const std::string& path, std::string& text)> read;
    KeepCopy keep;
};
void SetFiles(Files files);

// Where the platform carries the saves out and in its own way instead of a file in the folder
// (the web page: a download, and a file the player picks): each starts its way and says what it
// did, and `where` says where the saves go, for the screen.
struct Carrier {
    std::function<std::string()> exportSaves;
    std::function<std::string()> importSaves;
    std::string where;
};
void SetCarrier(Carrier carrier);
// The carrier's `where`; empty where the platform has none.
std::string CarrierPlace();
// The file export writes and import reads; empty without a data folder.
std::string FilePath();
// The folder and the name of that file; both empty without a data folder.
std::pair<std::string, std::string> FileFolderAndName();

// Each returns what it did or what went wrong, in words for the player.
std::string Export();
// Checks the file now and, when it holds saves, rebuilds the scene on them.
std::string Import();
// Deletes every saved entry but the settings, then rebuilds the scene.
void ResetProgress();

// The stored keys a reset keeps: the player's settings and the reminder schedule.
const std::vector<std::string>& KeptByReset();

// Applies an import or reset asked for since the last scene; the scene builder calls it first.
void ApplyPending();

}  // namespace quorvel::save_transfer
