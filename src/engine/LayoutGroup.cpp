/*
 * Centres the active children of an object as one block on the parent's rectangle, either in a row
 * or in a grid. Both Apply methods collect the children, add up the extent of the block, start
 * from its left or top-left edge and pass each child's centre to PlaceAt, which turns it into
 * anchor values. Inactive children take no room.
 */
#include "engine/LayoutGroup.h"

#include <vector>

#include "engine/ViewObject.h"

namespace quorvel {

namespace {
std::vector<ViewObject*> ActiveChildren(ViewObject& object) {
    std::vector<ViewObject*> children;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (object.Child(i).ActiveSelf()) children.push_back(&object.Child(i));
    return children;
}

// Puts the child's pivot at `center` of the parent's rectangle (parent pivot space).
void PlaceAt(ViewObject& parent, ViewObject& child, Point2 center) {
    LayoutRect& r = child.Rect();
    // With both anchors on the parent's pivot, anchoredPosition is measured from the same origin
    // as `center`.
    r.anchorMin = r.anchorMax = parent.Rect().pivot;
    Point2 size = child.RectSize();
    // anchoredPosition locates the child's pivot, so the centre is shifted by the pivot's offset:
    // pivot (0, 0) and size 100 x 40 give (-50, -20).
    r.anchoredPosition = center + Scale(r.pivot - Point2{0.5f, 0.5f}, size);
}
}  // namespace

void HorizontalLayoutGroup::Apply() {
    ViewObject& parent = Object();
    std::vector<ViewObject*> children = ActiveChildren(parent);
    float total = 0.0f;
    for (auto* c : children) total += c->RectSize().x;
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    Point2 parentSize = parent.RectSize();
    Point2 parentCenter = Scale(Point2{0.5f, 0.5f} - parent.Rect().pivot, parentSize);
    float x = parentCenter.x - total * 0.5f;
    // Widths 100 and 50 with spacing 10 total 160, so around 0 the centres fall at -30 and 55.
    for (auto* c : children) {
        float w = c->RectSize().x;
        PlaceAt(parent, *c, {x + w * 0.5f, parentCenter.y});
        x += w + spacing;
    }
}

void GridLayoutGroup::Apply() {
    ViewObject& parent = Object();
    std::vector<ViewObject*> children = ActiveChildren(parent);
    // Fewer than one column would divide by zero below.
    if (children.empty() || columns < 1) return;
    int count = static_cast<int>(children.size());
    int cols = std::min(columns, count);
    // Rounds up: 7 children in 3 columns need 3 rows.
    int rows = (count + columns - 1) / columns;
    Point2 total{cols * cellSize.x + (cols - 1) * spacing.x,
                 rows * cellSize.y + (rows - 1) * spacing.y};
    Point2 parentSize = parent.RectSize();
    Point2 parentCenter = Scale(Point2{0.5f, 0.5f} - parent.Rect().pivot, parentSize);
    Point2 topLeft{parentCenter.x - total.x * 0.5f, parentCenter.y + total.y * 0.5f};
    for (int i = 0; i < count; ++i) {
        int col = i % columns;
        int row = i / columns;
        ViewObject& c = *children[static_cast<size_t>(i)];
        c.Rect().anchorMin = c.Rect().anchorMax = parent.Rect().pivot;
        // Set before PlaceAt, which reads the child's size.
        c.Rect().sizeDelta = cellSize;
        PlaceAt(parent, c,
                {topLeft.x + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                 topLeft.y - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f});
    }
}

}  // namespace quorvel
