#pragma once
// The view templates of the falling-brick mode, built from the editor values in
// assets/templates/Falling.json: "Falling" (the board with its column strips, the preview, the
// swipe area, the keyboard source and the sounds), its brick "FallingBrick" and its column strip
// "FallingColumn". Editor values that are missing or of the wrong kind throw, naming the record
// and the field.

namespace quorvel {

void RegisterFallingTemplates();

}  // namespace quorvel
