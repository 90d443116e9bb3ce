#pragma once
// The view templates of the dice-merge mode, built from the editor values in
// assets/templates/: "Merged" (board, empty cells, tray, the pair's indicator, hammer and
// sounds), its die "MergedBrick" and empty cell "MergedEmptyBrick", and the effects "CoinVFX"
// and "DestroyVFX". Editor values that are missing or of the wrong kind throw, naming the
// record and the field.

namespace quorvel {

void RegisterMergedTemplates();

}  // namespace quorvel
