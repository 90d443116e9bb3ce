#pragma once
// Ghost cells on the board: while the player holds a piece over the board, the cells it would
// take if let go now are shown as light shadows, and nothing where it would not fit. It only
// shows; the mode decides which cells those are, and a drop is judged as before.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class BaseGameController;
class ViewObject;

class PlacementPreview : public Component {
public:
    // The board whose cells are shown; the ghosts are drawn on its field, over the cells.
    Ref<BaseGameController> board;
    // The ghost's corner radius, in layout units (as the mode's bricks).
    float cornerRadius = 0.0f;
    // The share of a cell a ghost covers.
    float cellFraction = 0.9f;

    // Shows a ghost of `color` on each cell (replacing what was shown); the same cells and colour
    // again change nothing.
    void Show(const std::vector<GridCoord>& cells, ColorRgba color);
    void Hide() { Show({}, {}); }
    const std::vector<GridCoord>& Cells() const { return shown; }

protected:
    void OnDestroy() override;

private:
    std::vector<GridCoord> shown;
    ColorRgba shownColor;
    std::vector<Ref<ViewObject>> ghosts;
};

}  // namespace quorvel
