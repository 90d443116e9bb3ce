#include "board/FocusCursor.h"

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

}  // namespace

void FocusCursor::Awake() {
    ViewObject& outline = Object();
    outline.Rect().anchorMin = outline.Rect().anchorMax = {0.0f, 0.0f};
    outline.Rect().pivot = {0.0f, 0.0f};
    AddFrame(outline, DarkRim, LightBand + DarkRim, {0.0f, 0.0f, 0.0f, 0.85f});
    ViewObject& light = outline.CreateChild("Light", LayoutRect::Stretch());
    AddFrame(light, 0.0f, LightBand, {1.0f, 1.0f, 1.0f, 1.0f});
    outline.SetActive(false);
}

void FocusCursor::Show(Point2 worldMin, Point2 worldMax) {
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
