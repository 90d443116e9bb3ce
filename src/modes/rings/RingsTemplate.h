#pragma once
// The view templates of the rings mode, built from the editor values in assets/templates/:
// "Rings" (board, empty tiles, the piece's dock, the line layer and sounds), its ring cell
// "RingsBrick", empty tile "RingsEmptyBrick" and piece "RingsNextRing", and the mode's line
// effect "LineVFX". Editor values that are missing or of the wrong kind throw, naming the
// record and the field.

namespace quorvel {

// Names the layout test and the tools find the piece's home and the piece's touch area by.
inline constexpr const char* RingDockName = "RingDock";
inline constexpr const char* RingPieceName = "RingPiece";

void RegisterRingsTemplates();
// How many ring colours the editor values bring into play ("colorsCount").
int RingsColorsCount();

}  // namespace quorvel
