#pragma once
// Ghost cells on the board: while the player holds a piece over the board, the cells it would
// take if let go now are shown as light shadows, and nothing where it would not fit; a piece the
// keys hold right over the board, where it hides what it lies on, shows where it does not fit as
// outlines that leave those cells in sight. It only shows; the mode decides which cells those
// are and how they look, and a drop is judged as before.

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
    // An outline's width across its edge, in layout units.
    float outlineWidth = 8.0f;

    // A light shadow over the whole ghost, or a band along its edge only.
    enum class Look { Fill, Outline };

    // Shows a ghost of `color` on each cell (replacing what was shown); the same cells, colour
    // and look again change nothing.
    void Show(const std::vector<GridCoord>& cells, ColorRgba color, Look look = Look::Fill);
    void Hide() { Show({}, {}); }
    const std::vector<GridCoord>& Cells() const { return shown; }
    Look ShownLook() const { return shownLook; }

protected:
    void OnDestroy() override;

private:
    std::vector<GridCoord> shown;
    ColorRgba shownColor;
    Look shownLook = Look::Fill;
    std::vector<Ref<ViewObject>> ghosts;
};

}  // namespace quorvel
