#pragma once
// The layout values of one view object. The geometry that needs the parent (size, world
// transform, corners) lives on ViewObject, which knows its parent.

#include "engine/Math.h"

namespace quorvel {

struct LayoutRect {
    Point2 anchorMin{0.5f, 0.5f};
    Point2 anchorMax{0.5f, 0.5f};
    Point2 anchoredPosition{};
    Point2 sizeDelta{100.0f, 100.0f};
    Point2 pivot{0.5f, 0.5f};
    Rotation localRotation{};
    Point3 localScale{1.0f, 1.0f, 1.0f};

    friend bool operator==(const LayoutRect& a, const LayoutRect& b) = default;

    // Both anchors at one point of the parent (fractions of its size).
    static LayoutRect Point(Point2 anchor, Point2 position, Point2 size) {
        LayoutRect r;
        r.anchorMin = r.anchorMax = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return r;
    }
    // Stretched over the parent, inset by the given margins (left, bottom) and (right, top).
    static LayoutRect Stretch(Point2 insetMin = {}, Point2 insetMax = {}) {
        LayoutRect r;
        r.anchorMin = {0.0f, 0.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
        r.anchoredPosition = {(insetMin.x - insetMax.x) * 0.5f, (insetMin.y - insetMax.y) * 0.5f};
        return r;
    }
};

}  // namespace quorvel
