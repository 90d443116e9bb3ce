#pragma once
// A mode's side of keyboard play: where the focus cursor stands on its board and what the keys
// do there. The keyboard router hands it the keys while the board can be played; each mode's
// adapter, on the board controller's object, turns them into the calls that a finger's taps
// and drags make (the same handlers and controller methods), so a key never changes a rule.
//
// The base moves the cursor with the arrow keys and WASD, keeps it on the board, and hands
// Enter and Space on the focused cell to the mode.

#include <optional>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "engine/Component.h"
#include "engine/Input.h"

namespace quorvel {

class BaseGameController;

class BoardKeys : public Component {
public:
    // The focused cell; the middle of the board to begin with.
    GridCoord cursor;

    // A key that went down while the board takes keys.
    virtual void OnKeyDown(Key key);
    // The cell the cursor outlines (the falling mode's is its falling brick).
    virtual GridCoord FocusCell() const { return cursor; }
    // The keys lose the board (a pause, a panel, a press of the pointer): a piece the keys
    // hold is put back.
    virtual void LetGo() {}
    // Whether this key, pressed while the cursor is hidden, only shows the cursor: the keys
    // that move the cursor or act where it is.
    virtual bool ShowsCursorFirst(Key key) const;
    // The cursor has just come into sight on the board.
    virtual void OnCursorShown() {}
    // What the keys do on this board, one short line per key or group of keys, for the
    // player's keyboard help; the cursor's keys first.
    virtual std::vector<std::string> Help() const;

    // The board controller on the same object.
    BaseGameController* Board() const;
    // The cursor's step for an arrow key or one of WASD.
    static std::optional<GridCoord> StepOf(Key key);

protected:
    void Start() override;
    // Enter or Space on the focused cell.
    virtual void Activate() = 0;
    // The cursor has moved (it stays on the board).
    virtual void OnCursorMoved() {}

    // Where the focused cell's centre is drawn now.
    Point2 CursorPoint() const;
    // A tap at this world point, delivered to whatever a finger's tap there reaches.
    static void TapAt(Point2 world);
};

}  // namespace quorvel
