#pragma once
// Holds a drag piece with the keys the way a finger holds it. The piece gets the pointer events
// that a finger's press, drag and release send, in the input system's order, so it lifts,
// glides, shows where it would land and is judged on release exactly as under a finger; the
// keys only choose where the finger is. Points are world points where the piece's anchor brick
// (or its centre) is to come.
//
// Only a piece that has got where the keys put it is moved on or let go: while it still glides
// up or turns, the move or the release waits for it (Update), so a quick key never drops a piece
// half-way.

#include "board/Brick.h"
#include "board/DragPiece.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class KeyDrag {
public:
    bool IsHolding() const { return static_cast<bool>(piece); }
    DragPiece* Piece() const { return piece.Get(); }

    // Presses the piece and drags it so that `anchor` (the piece's centre if none) comes over
    // `world`.
    void Lift(DragPiece& held, Brick* anchor, Point2 world);
    // The anchor is to come over `world`.
    void MoveTo(Point2 world);
    // Lets go where the keys put the piece, once it is there.
    void Drop();
    // Lets go at once over the piece's resting place: put back, as a finger that carries it
    // home does.
    void PutBack();
    // Carries out what waited for the piece; call each frame.
    void Update();

private:
    // The finger's events, to the piece's handlers while it is alive and enabled.
    void Drag(Point2 finger);
    void Release(Point2 finger);
    bool Takes() const;
    // Holds nothing any more.
    void Forget();

    Ref<DragPiece> piece;
    Ref<Brick> anchor;
    Point2 target;
    Point2 finger;
    Point2 pressedAt;
    bool dropping = false;
};

}  // namespace quorvel
