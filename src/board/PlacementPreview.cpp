#include "board/PlacementPreview.h"

#include "board/BaseGameController.h"
#include "engine/Image.h"
#include "engine/ViewObject.h"

namespace quorvel {

void PlacementPreview::Show(const std::vector<GridCoord>& cells, ColorRgba color, Look look) {
    if (cells == shown && (cells.empty() || (color == shownColor && look == shownLook))) return;
    shown = cells;
    shownColor = color;
    shownLook = look;
    BaseGameController* game = board.Get();
    ViewObject* field = game ? game->fieldTransform.Get() : nullptr;
    for (auto& ghost : ghosts)
        if (ghost) ViewObject::DestroyImmediate(*ghost);
    ghosts.clear();
    if (!field) return;
    const Point2 size = game->GetBrickSize() * cellFraction;
    for (GridCoord cell : cells) {
        ViewObject& ghost = field->CreateChild(
            "PlacementGhost", LayoutRect::Point({0.0f, 0.0f}, game->GetCellCenter(cell), size));
        Image& image = ghost.AddComponent<Image>();
        image.shape =
            look == Look::Fill ? ShapeKind::RoundedRectangle : ShapeKind::RoundedRectangleRing;
        image.cornerRadius = cornerRadius;
        image.thickness = outlineWidth;
        image.color = color;
        image.raycastTarget = false;
        ghosts.emplace_back(ghost);
    }
}

void PlacementPreview::OnDestroy() {
    for (auto& ghost : ghosts)
        if (ghost) ViewObject::Destroy(*ghost);
}

}  // namespace quorvel
