#pragma once
// The one typeface of the interface: a bold sans-serif, found through fontconfig so that every
// desktop uses what it has installed. Asking fontconfig costs a start several milliseconds (it
// reads its configuration and font lists), so the answer is kept in a small cache file and
// used again for as long as the font file it names exists.

#include <filesystem>
#include <string>

namespace quorvel {

// The font file's path, or "" when fontconfig has no bold sans-serif face. With a cache file,
// a path kept there whose file exists is the answer; otherwise fontconfig's answer is kept
// there for the next start.
std::string FindBoldSansFont(const std::filesystem::path& cacheFile = {});

// Where the font's path is kept: font-path in $XDG_CACHE_HOME/quorvel, else in
// ~/.cache/quorvel; empty when neither folder can be named.
std::filesystem::path FontCacheFile();

}  // namespace quorvel
