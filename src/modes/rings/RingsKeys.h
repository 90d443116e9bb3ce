#pragma once
// The rings mode's keys: the arrow keys and WASD carry the piece on offer over the board with
// the cursor (it is picked up as the cursor shows), its ghost on the cell it would land in; Enter
// or Space places it (with the piece still in its place, picks it up), Tab picks it up or puts it
// back. The piece is pressed, dragged and let go through its own pointer handlers, so the game
// judges the placement as it judges a finger's.

#include "board/BoardKeys.h"
#include "board/KeyDrag.h"

namespace quorvel {

class GameController_Rings;

class RingsKeys : public BoardKeys {
public:
    std::vector<std::string> Help() const override;
    void OnKeyDown(Key key) override;
    void LetGo() override;
    // The ghost shows with the cursor.
    void OnCursorShown() override;

protected:
    void Update() override { drag.Update(); }
    void Activate() override;
    void OnCursorMoved() override;

private:
    void Lift();

    KeyDrag drag;
};

}  // namespace quorvel
