#pragma once
// The view templates of the path-merge mode on its two boards, built from the editor values in
// assets/templates/: "Path" (square board) and "PathHex" (hexagonal board, hexagon cells), each
// with its numbered brick ("<id>Brick") and empty cell ("<id>EmptyBrick"), the preview row, the
// no-path warning and the sounds. Editor values that are missing or of the wrong kind throw,
// naming the record and the field.

namespace quorvel {

void RegisterPathTemplates();
void RegisterPathHexTemplates();

}  // namespace quorvel
