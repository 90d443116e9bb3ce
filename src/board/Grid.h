#pragma once
// A board: a two-dimensional array indexed [x, y], x the column from the left and y the row
// from the bottom. Dimension 0 has Width() entries, dimension 1 Height(); a default entry is an
// empty cell. Its cells lie in the order of a saved field.

#include <vector>

#include "engine/Math.h"
#include "progress/GameState.h"

namespace quorvel {

template <typename T>
class Grid {
public:
    Grid() = default;
    Grid(int width, int height)
        : width_(width), height_(height), cells_(static_cast<size_t>(width * height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(GridCoord c) const {
        return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_;
    }

    T& operator[](GridCoord c) { return cells_[Index(c)]; }
    const T& operator[](GridCoord c) const { return cells_[Index(c)]; }

private:
    size_t Index(GridCoord c) const { return GameState::FieldIndex(c, height_); }

    int width_ = 0;
    int height_ = 0;
    std::vector<T> cells_;
};

}  // namespace quorvel
