#include "backends/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// Half the feather, as GeometryBatch's: full coverage this far inside the edge, none as far out.
constexpr float HalfFeather = 0.49f;

// A rounded box: centre, half size and corner radius, in pixels.
struct Box {
    float cx, cy, hx, hy, r;
};

// The signed distance from a point to the box's edge, negative inside.
float Distance(const Box& b, float px, float py) {
    const float qx = std::abs(px - b.cx) - (b.hx - b.r);
    const float qy = std::abs(py - b.cy) - (b.hy - b.r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           b.r;
}

float Cover(float distance) {
    return std::clamp((HalfFeather - distance) / (2.0f * HalfFeather), 0.0f, 1.0f);
}

// The pixels of the row at height `py` whose centres lie at most `k` from the edge (inside
// being negative): from `first` to `last`, none when first > last. Along a row the distance
// only grows away from the centre, so they are one run.
struct Run {
    int first = 0, last = -1;
    bool Has(int x) const { return x >= first && x <= last; }
};

Run Within(const Box& b, float py, float k, int width) {
    const float qy = std::abs(py - b.cy) - (b.hy - b.r);
    float half = 0.0f;
    if (qy > 0.0f) {
        // Beside a corner's arc.
        const float reach = b.r + k;
        if (reach < qy) return {};
        half = std::sqrt(reach * reach - qy * qy) + (b.hx - b.r);
    } else {
        // Beside the straight sides.
        if (qy > b.r + k) return {};
        half = b.hx + k;
    }
    if (half < 0.0f) return {};
    return {std::max(0, static_cast<int>(std::ceil(b.cx - half - 0.5f))),
            std::min(width - 1, static_cast<int>(std::floor(b.cx + half - 0.5f)))};
}

}  // namespace

bool Rasterizes(ShapeKind kind, int width, int height) {
    if (width <= 0 || height <= 0 || kind == ShapeKind::HexagonRing) return false;
    return (kind != ShapeKind::Circle && kind != ShapeKind::Ring) || std::abs(width - height) <= 1;
}

SurfacePtr RasterizeShape(ShapeKind kind, int width, int height, float radius, float thickness,
                          SDL_Color color, Uint32 format) {
    if (!Rasterizes(kind, width, height)) return nullptr;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float half = std::min(w, h) / 2.0f;
    Box outer{w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, 0.0f};
    bool ring = false;
    switch (kind) {
        case ShapeKind::Rectangle:
            break;
        case ShapeKind::RoundedRectangle:
            outer.r = std::clamp(radius, 0.0f, half);
            break;
        case ShapeKind::Circle:
            outer.hx = outer.hy = outer.r = half;
            break;
        case ShapeKind::Ring:
            outer.hx = outer.hy = outer.r = half;
            ring = thickness < half;
            break;
        case ShapeKind::RoundedRectangleRing:
            outer.r = std::clamp(radius, 0.0f, half);
            ring = thickness < half;
            break;
        case ShapeKind::HexagonRing:
            break;
    }
    // A ring's hole: the box its band's inner edge runs round (all of it for a band of no width).
    thickness = std::max(thickness, 0.0f);
    const Box inner{outer.cx, outer.cy, outer.hx - thickness, outer.hy - thickness,
                    std::max(outer.r - thickness, 0.0f)};

    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!picture || !picture->format->Amask) return nullptr;
    const Uint32 paint = SDL_MapRGBA(picture->format, color.r, color.g, color.b, 0);
    const Uint32 shift = picture->format->Ashift;
    auto pixel = [&](float coverage) {
        return paint | (static_cast<Uint32>(std::lround(coverage * color.a)) << shift);
    };
    const Uint32 solid = pixel(1.0f), clear = pixel(0.0f);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                              static_cast<ptrdiff_t>(y) * picture->pitch);
        std::fill(row, row + width, clear);
        const float py = static_cast<float>(y) + 0.5f;
        const Run seen = Within(outer, py, HalfFeather, width);
        const Run full = Within(outer, py, -HalfFeather, width);
        const Run hole = ring ? Within(inner, py, HalfFeather, width) : Run{};
        const Run empty = ring ? Within(inner, py, -HalfFeather, width) : Run{};
        for (int x = seen.first; x <= seen.last; ++x) {
            if (full.Has(x) && !hole.Has(x)) {
                row[x] = solid;
            } else if (!empty.Has(x)) {
                const float px = static_cast<float>(x) + 0.5f;
                float coverage = Cover(Distance(outer, px, py));
                if (ring) coverage -= Cover(Distance(inner, px, py));
                row[x] = pixel(std::max(coverage, 0.0f));
            }
        }
    }
    return picture;
}

}  // namespace quorvel
