#pragma once
// The effects every mode shares, registered once for all of them: "CoinVFX", the coin that
// rises from where it was won (the board framework shows it on every coin award).

namespace quorvel {

void RegisterEffectTemplates();

}  // namespace quorvel
