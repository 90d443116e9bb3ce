/*
 * Draws temporary views over the board's field in two independent layers, ghosts and marks. A
 * request is first compared with what its layer holds; if it differs, Replace destroys the old
 * views and records the new content, and then shapes or brick copies are built for the cells. The
 * views of both layers are children of one surface object, which is made when a layer first has
 * cells to show.
 */
#include "board/PlacementPreview.h"

#include <algorithm>

#include "board/BaseGameController.h"
#include "board/NumberedBrick.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/ViewObject.h"

namespace quorvel {

void PlacementPreview::Show(const std::vector<GridCoord>& cells, ColorRgba color, Look look) {
    // An empty request over an empty layer counts as unchanged whatever its colour or look. Ghosts
    // that are brick copies are always replaced here, even on the same cells.
    if (cells == ghosts.cells && ghosts.copies.empty() &&
        (cells.empty() || (color == ghosts.color && look == shownLook)))
        return;
    Replace(ghosts, cells, color);
    shownLook = look;
    if (look == Look::Outline) ghosts.color.a = std::min(color.a, OutlineAlpha);
    for (GridCoord cell : cells) AddShape(ghosts, cell, look == Look::Outline);
}

void PlacementPreview::ShowCopies(const std::vector<GridCoord>& cells,
                                  const std::vector<const NumberedBrick*>& bricks, float alpha) {
    std::vector<std::pair<int, int>> copies;
    // Numbers and colour indices are compared rather than pointers, so a renumbered brick is drawn
    // anew. Null bricks are left out: three cells with three bricks, one of them null, give two
    // copies, and the mismatch below then shows nothing at all.
    for (const NumberedBrick* brick : bricks)
        if (brick) copies.emplace_back(brick->Number(), brick->ColorIndex());
    if (copies.size() != cells.size()) copies.clear();
    // The white is not painted; this colour only lets the comparison below notice a changed alpha.
    const ColorRgba color{1.0f, 1.0f, 1.0f, alpha};
    if (cells == ghosts.cells && copies == ghosts.copies && color == ghosts.color &&
        shownLook == Look::Copy)
        return;
    Replace(ghosts, copies.empty() ? std::vector<GridCoord>{} : cells, color);
    shownLook = Look::Copy;
    // Stored after Replace, which clears the layer's copies.
    ghosts.copies = copies;
    BaseGameController* game = board.Get();
    ViewObject* parent = Surface();
    if (!parent || !game->brickTemplate) return;
    for (size_t i = 0; i < ghosts.cells.size(); ++i) {
        ViewObject& view = Instantiate(*game->brickTemplate, parent);
        LayoutRect& rect = view.Rect();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = game->GetBrickPosition(ToPoint2(ghosts.cells[i]));
        view.groupAlpha = alpha;
        auto* brick = view.GetComponent<NumberedBrick>();
        if (brick) {
            brick->SetNumber(copies[i].first);
            brick->SetColorIndex(copies[i].second);
        }
        std::vector<Graphic*> graphics;
        view.GetComponentsInChildren(graphics, true);
        for (Graphic* graphic : graphics) graphic->raycastTarget = false;
        ghosts.views.emplace_back(view);
    }
}

void PlacementPreview::Mark(const std::vector<GridCoord>& cells, ColorRgba color) {
    if (cells == marks.cells && (cells.empty() || color == marks.color)) return;
    Replace(marks, cells, color);
    for (GridCoord cell : cells) AddShape(marks, cell, false);
}

// The surface stays for the next preview, and with nothing shown both calls return at their first
// comparison.
void PlacementPreview::Hide() {
    Show({}, {});
    Mark({}, {});
}

void PlacementPreview::Replace(Layer& layer, const std::vector<GridCoord>& cells, ColorRgba color) {
    for (auto& view : layer.views)
        if (view) ViewObject::DestroyImmediate(*view);
    layer.views.clear();
    layer.copies.clear();
    layer.cells = cells;
    layer.color = color;
    // Bricks may have joined the field since the last preview, so the surface is moved to the end
    // again whenever a layer gets cells.
    if (!cells.empty())
        if (ViewObject* parent = Surface()) parent->SetAsLastSibling();
}

void PlacementPreview::AddShape(Layer& layer, GridCoord cell, bool outline) {
    BaseGameController* game = board.Get();
    ViewObject* parent = Surface();
    if (!parent) return;
    // At the default fraction of 0.9 a brick size of 100 gives a ghost of 90.
    const Point2 size = game->GetBrickSize() * cellFraction;
    ViewObject& ghost = parent->CreateChild(
        "PlacementGhost", LayoutRect::Point({0.0f, 0.0f}, game->GetCellCenter(cell), size));
    Image& image = ghost.AddComponent<Image>();
    image.shape = outline ? ShapeKind::RoundedRectangleRing : ShapeKind::RoundedRectangle;
    image.cornerRadius = cornerRadius;
    image.thickness = outlineWidth;
    image.color = layer.color;
    image.raycastTarget = false;
    layer.views.emplace_back(ghost);
}

// Returns null without a board or a field, and the callers then draw nothing.
ViewObject* PlacementPreview::Surface() {
    if (surface) return surface.Get();
    BaseGameController* game = board.Get();
    ViewObject* field = game ? game->fieldTransform.Get() : nullptr;
    if (!field) return nullptr;
    surface = Ref<ViewObject>(field->CreateChild(LayerName, LayoutRect::Stretch()));
    return surface.Get();
}

void PlacementPreview::OnDestroy() {
    // The surface is a child of the field, not of this component, so it is destroyed explicitly,
    // and the views under it go too.
    if (surface) ViewObject::Destroy(*surface);
}

}  // namespace quorvel
