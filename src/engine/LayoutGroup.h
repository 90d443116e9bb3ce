#pragma once
// Places the active children of its object when they change (at the end of the frame, or at
// once through Apply).

#include "engine/Component.h"
#include "engine/Math.h"

namespace quorvel {

class LayoutGroup : public Component {
public:
    virtual void Apply() = 0;

protected:
    void OnEnable() override { Apply(); }
};

// A centred row, left to right, children keeping their sizes.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Apply() override;
};

// Rows of `columns` cells of `cellSize`, filled left to right from the top, centred.
class GridLayoutGroup : public LayoutGroup {
public:
    Point2 cellSize{100.0f, 100.0f};
    Point2 spacing{};
    int columns = 1;
    void Apply() override;
};

}  // namespace quorvel
