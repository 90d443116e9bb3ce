#pragma once
// The one typeface of the interface: a bold sans-serif, found through fontconfig so that every
// desktop uses what it has installed.

#include <string>

namespace quorvel {

// The font file's path, or "" when fontconfig has no bold sans-serif face.
std::string FindBoldSansFont();

}  // namespace quorvel
