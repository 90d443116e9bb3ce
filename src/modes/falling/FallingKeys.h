#pragma once
// The falling mode's keys. The arrow keys drive the brick already (the keyboard's input
// source); A, D and S do the same, the number keys 1 to 9 jump it to that column as a tap on the
// column's strip does, Space is the down command (a fast drop after such a jump) and Enter taps
// the column of the brick (a jump there and the down command). Every one raises the commands
// of the input sources. The cursor follows the falling brick.

#include "board/BoardKeys.h"

namespace quorvel {

class FallingKeys : public BoardKeys {
public:
    std::vector<std::string> Help() const override;
    void OnKeyDown(Key key) override;
    GridCoord FocusCell() const override;
    // The brick falls meanwhile: every key acts at once, as the arrows do.
    bool ShowsCursorFirst(Key) const override { return false; }

protected:
    void Activate() override;
};

}  // namespace quorvel
