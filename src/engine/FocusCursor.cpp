#include "engine/FocusCursor.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/ViewObject.h"

namespace quorvel {

namespace {

// A rectangle between two anchors of its parent, its corners `offsetMin` and `offsetMax` away
// from them.
LayoutRect Between(Point2 anchorMin, Point2 anchorMax, Point2 offsetMin, Point2 offsetMax) {
    LayoutRect rect;
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.sizeDelta = offsetMax - offsetMin;
    rect.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
    return rect;
}

// A frame of four bars along the parent's edge, from `outside` beyond it to `inside` within.
void AddFrame(ViewObject& parent, float outside, float inside, ColorRgba color) {
    const float o = outside, i = inside;
    const LayoutRect bars[] = {
        Between({0, 0}, {1, 0}, {-o, -o}, {o, i}),  // bottom
        Between({0, 1}, {1, 1}, {-o, -i}, {o, o}),  // top
        Between({0, 0}, {0, 1}, {-o, i}, {i, -i}),  // left, between the two
        Between({1, 0}, {1, 1}, {-i, i}, {o, -i}),  // right
    };
    for (const LayoutRect& rect : bars) {
        Image& bar = parent.CreateChild("Bar", rect).AddComponent<Image>();
        bar.color = color;
        bar.raycastTarget = false;
    }
}

const ColorRgba Dark{0.0f, 0.0f, 0.0f, 0.85f};
const ColorRgba Light{1.0f, 1.0f, 1.0f, 1.0f};

Image& AddHexagonRing(ViewObject& parent, const char* name, float thickness, ColorRgba color) {
    Image& ring = parent.CreateChild(name, LayoutRect::Stretch()).AddComponent<Image>();
    ring.shape = ShapeKind::HexagonRing;
    ring.thickness = thickness;
    ring.color = color;
    ring.raycastTarget = false;
    return ring;
}

// How much wider and higher the box of a hexagon ring's hexagon grows when every edge of the
// hexagon moves `by` outwards: the flat edges by `by` each, the side corners by `by` over the
// sine of the slanted edges' slope (exact for a regular hexagon).
Point2 HexagonGrowth(Point2 size, float by) {
    const float slant = std::sqrt(size.y * size.y / 4.0f + size.x * size.x / 16.0f);
    return {4.0f * by * slant / size.y, 2.0f * by};
}

}  // namespace

void FocusCursor::Awake() {
    ViewObject& outline = Object();
    outline.Rect().anchorMin = outline.Rect().anchorMax = {0.0f, 0.0f};
    outline.Rect().pivot = {0.0f, 0.0f};

    ViewObject& frame = outline.CreateChild("Box", LayoutRect::Stretch());
    AddFrame(frame, DarkRim, LightBand + DarkRim, Dark);
    AddFrame(frame.CreateChild("Light", LayoutRect::Stretch()), 0.0f, LightBand, Light);
    box = Ref<ViewObject>(frame);

    ViewObject& cell = outline.CreateChild("Hexagon", LayoutRect::Stretch());
    // The rim's rectangle grows with the cell (Show).
    hexagonRim =
        Ref<ViewObject>(AddHexagonRing(cell, "Dark", DarkRim + LightBand + DarkRim, Dark).Object());
    AddHexagonRing(cell, "Light", LightBand, Light);
    cell.SetActive(false);
    hexagon = Ref<ViewObject>(cell);

    outline.SetActive(false);
}

void FocusCursor::Show(Point2 worldMin, Point2 worldMax, Shape shape) {
    ViewObject& outline = Object();
    const ViewObject* parent = outline.Parent();
    const Affine2 toLocal = parent ? parent->WorldMatrix().Inverse() : Affine2{};
    const Point2 min = toLocal.Apply(worldMin);
    const Point2 max = toLocal.Apply(worldMax);
    LayoutRect& rect = outline.Rect();
    // Anchored at the parent's lower-left corner: its rectangle starts at RectMin.
    const Point2 origin = parent ? parent->RectMin() : Point2{};
    const Point2 position = min - origin;
    const Point2 size = max - min;
    // Each frame the focus is looked for, mostly to find it where it was.
    if (rect.anchoredPosition != position || rect.sizeDelta != size) {
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        if (size.x > 0.0f && size.y > 0.0f)
            hexagonRim->Rect().sizeDelta = HexagonGrowth(size, DarkRim);
    }
    const bool hexagonal = shape == Shape::Hexagon;
    if (hexagon->ActiveSelf() != hexagonal) {
        hexagon->SetActive(hexagonal);
        box->SetActive(!hexagonal);
    }
    if (!outline.ActiveSelf()) outline.SetActive(true);
}

void FocusCursor::Hide() {
    if (Object().ActiveSelf()) Object().SetActive(false);
}

bool FocusCursor::IsShown() const {
    return Object().ActiveSelf();
}

}  // namespace quorvel
