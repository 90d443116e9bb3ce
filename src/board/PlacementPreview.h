#pragma once
// Ghost cells on the board: while the player holds a piece over the board, the cells it would
// take if let go now are shown as light shadows, or as faint copies of the piece's own bricks
// (a die with its pips), and nothing where it would not fit; a piece the keys hold right over
// the board, where it hides what it lies on, shows where it does not fit as outlines that leave
// those cells in sight. Cells the placement would clear besides can be marked as well. It only
// shows; the mode decides which cells those are and how they look, and a drop is judged as
// before. Everything it shows lies over the board's bricks and takes no press.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace quorvel {

class BaseGameController;
class NumberedBrick;
class ViewObject;

class PlacementPreview : public Component {
public:
    static constexpr const char* LayerName = "PlacementPreview";
    // The most an outline shows its colour: strong, but not opaque, as the desktop renderer
    // loses an opaque ring.
    static constexpr float OutlineAlpha = 0.9f;

    // The board whose cells are shown; the ghosts are drawn on its field, over the cells.
    Ref<BaseGameController> board;
    // The ghost's corner radius, in layout units (as the mode's bricks).
    float cornerRadius = 0.0f;
    // The share of a cell a ghost covers.
    float cellFraction = 0.9f;
    // An outline's width across its edge, in layout units.
    float outlineWidth = 8.0f;

    // A light shadow over the whole ghost, a band along its edge only, or a see-through copy of
    // the brick that would land there.
    enum class Look { Fill, Outline, Copy };

    // Shows a ghost of `color` on each cell (replacing what was shown), an outline at most
    // OutlineAlpha strong; the same cells, colour and look again change nothing.
    void Show(const std::vector<GridCoord>& cells, ColorRgba color, Look look = Look::Fill);
    // Shows on each cell a copy of the brick that would land there (the same number and colour,
    // made from the board's brick template), at `alpha`; bricks[i] goes on cells[i].
    void ShowCopies(const std::vector<GridCoord>& cells,
                    const std::vector<const NumberedBrick*>& bricks, float alpha);
    // Marks these cells in `color` (replacing what was marked), besides the ghosts.
    void Mark(const std::vector<GridCoord>& cells, ColorRgba color);
    // Takes away the ghosts and the marks.
    void Hide();
    const std::vector<GridCoord>& Cells() const { return ghosts.cells; }
    Look ShownLook() const { return shownLook; }
    const std::vector<GridCoord>& MarkedCells() const { return marks.cells; }

protected:
    void OnDestroy() override;

private:
    // One set of views over cells, and what they show, so that showing the same again does not
    // build them anew every frame.
    struct Layer {
        std::vector<GridCoord> cells;
        ColorRgba color;
        // Number and colour index of each copied brick.
        std::vector<std::pair<int, int>> copies;
        std::vector<Ref<ViewObject>> views;
    };

    // Drops the layer's views and takes its new content.
    void Replace(Layer& layer, const std::vector<GridCoord>& cells, ColorRgba color);
    // A shape of the layer's colour over the cell.
    void AddShape(Layer& layer, GridCoord cell, bool outline);
    // The object the views are children of, made over the field on first use and kept the last
    // of its children, so that it is drawn over the bricks.
    ViewObject* Surface();

    Layer ghosts;
    Layer marks;
    Look shownLook = Look::Fill;
    Ref<ViewObject> surface;
};

}  // namespace quorvel
