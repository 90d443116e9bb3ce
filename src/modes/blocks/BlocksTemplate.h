#pragma once
// The view templates of the block-placement mode, built from the editor values in
// assets/templates/Blocks.json: "Blocks" (board, empty cells, the tray's figure slots and
// sounds), its brick "BlocksBrick" and empty cell "BlocksEmptyBrick". A brick is one cell of
// the board, and a slot four cells wide and high, so both follow from the board's size.
// Editor values that are missing or of the wrong kind throw, naming the record and the field.

namespace quorvel {

void RegisterBlocksTemplates();
// How many brick colours the editor values bring into play ("maxColorIndex").
int BlocksColorsCount();

}  // namespace quorvel
