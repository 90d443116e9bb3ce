#pragma once
// The block mode's keys. 1, 2 and 3 pick the figure of that slot (again: put it back), Tab the
// next figure in the tray; the picked figure is held over the focused cell and follows the arrow
// keys and WASD, its landing cells shown as under a finger; Enter or Space places it (and with
// nothing held picks the first figure). The figure is pressed, dragged and let go through its
// own pointer handlers, so the game judges the placement as it judges a finger's.

#include <vector>

#include "board/BoardKeys.h"
#include "board/KeyDrag.h"

namespace quorvel {

class FigureController;
class GameController1010;

class BlocksKeys : public BoardKeys {
public:
    std::vector<std::string> Help() const override;
    void OnKeyDown(Key key) override;
    void LetGo() override;

protected:
    void Update() override { drag.Update(); }
    void Activate() override;
    void OnCursorMoved() override;

private:
    GameController1010* Game() const;
    // The slots that hold a figure, in tray order.
    std::vector<FigureController*> Filled() const;
    void Pick(FigureController* slot);

    KeyDrag drag;
};

}  // namespace quorvel
