#pragma once
// The view templates of the tap-merge mode, built from the editor values in
// assets/templates/Tap.json: "Tap" (the board, its cell wells, the masked field the bricks
// live in, the first-run hint, the board's size animations and the merging sound) and its
// brick "TapBrick" (with its landing, merging and "no" nudge animations). Editor values that
// are missing or of the wrong kind throw, naming the record and the field.

namespace quorvel {

void RegisterTapTemplates();

}  // namespace quorvel
