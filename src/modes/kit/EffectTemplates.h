#pragma once
// The effects every mode shares, registered once for all of them: "CoinVFX", the coin that
// rises from where it was won (the board framework shows it on every coin award), and
// "ScoreVFX", the "+N" of a score gain rising from where it was made.

namespace quorvel {

void RegisterEffectTemplates();

}  // namespace quorvel
