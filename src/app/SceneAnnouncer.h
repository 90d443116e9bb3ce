#pragma once
// What a sighted player reads off the main scene, in words for one who cannot see it: the mode
// and whether it is locked, the score, the coins, a finished game. A page with a screen reader
// says what changed from one frame to the next; the sounds of merges and clears are said too.

#include <optional>
#include <string>

namespace quorvel {

struct SceneWords {
    std::string mode;
    bool locked = false;
    // What unlocking costs, as the lock card shows it.
    std::string price;
    std::string score;
    std::string coins;
    bool over = false;

    bool operator==(const SceneWords&) const = default;
};

// The words of the live main scene; empty ones where the scene has no such part.
SceneWords ReadSceneWords();

// What changed between two frames, as one sentence or a few; "" when nothing that is said did.
// With no frame before, the mode is said as if it had just come.
std::string Announcement(const std::optional<SceneWords>& before, const SceneWords& now);

// What a sound the boards play on their merges and clears means; "" for any other sound.
std::string CueWords(const std::string& clip);

}  // namespace quorvel
