#include "backends/sdl/GeometryBatch.h"

#include <cmath>
#include <numbers>

namespace quorvel {

namespace {

// Half the feather: the rim fades from full to none across one pixel centred on the edge. A
// hair less than half, so that where vertices are rounded to whole pixels an edge lying on a
// pixel boundary gets no feather at all and stays crisp.
constexpr float HalfFeather = 0.49f;
// Largest distance, in pixels, between a true curve and its polygon.
constexpr float CurveTolerance = 0.15f;

struct LocalFrame {
    Point2 origin, ex, ey;  // screen position of local (0, 0) and of one layout unit along x, y
    Point2 At(float u, float v) const { return origin + ex * u + ey * v; }
    float PixelsPerUnit() const { return std::sqrt(ex.Length() * ey.Length()); }
};

int SegmentsForQuarter(float radiusPixels) {
    if (radiusPixels <= CurveTolerance) return 1;
    float step = 2.0f * std::acos(1.0f - CurveTolerance / radiusPixels);
    return std::clamp(static_cast<int>(std::ceil(std::numbers::pi_v<float> / 2.0f / step)), 1, 64);
}

// An ellipse centred in the rectangle, radii (rx, ry) in layout units, `count` points.
std::vector<Point2> Ellipse(const LocalFrame& frame, Point2 size, float rx, float ry, int count) {
    std::vector<Point2> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / count;
        points.push_back(
            frame.At(size.x / 2.0f + rx * std::cos(angle), size.y / 2.0f + ry * std::sin(angle)));
    }
    return points;
}

// The outline of a rounded rectangle whose edges lie `inset` inside the rectangle's, each
// corner in `segments` steps and no point merged, so that two such outlines pair point by point
// (a band's edges). A corner whose radius the inset uses up is sharp, its points on one spot.
std::vector<Point2> InsetRoundedRectangle(const LocalFrame& frame, Point2 size, float radius,
                                          float inset, int segments) {
    const float centre = std::max(radius, inset), r = std::max(radius - inset, 0.0f);
    const Point2 centres[4] = {{size.x - centre, centre},
                               {size.x - centre, size.y - centre},
                               {centre, size.y - centre},
                               {centre, centre}};
    std::vector<Point2> points;
    points.reserve(4 * (segments + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Corner arcs in order around the outline: lower-right from -90 degrees onwards.
        float start = (static_cast<float>(corner) - 1.0f) * std::numbers::pi_v<float> / 2.0f;
        for (int i = 0; i <= segments; ++i) {
            float angle = start + std::numbers::pi_v<float> / 2.0f * static_cast<float>(i) /
                                      static_cast<float>(segments);
            points.push_back(frame.At(centres[corner].x + r * std::cos(angle),
                                      centres[corner].y + r * std::sin(angle)));
        }
    }
    return points;
}

std::vector<Point2> RoundedRectangle(const LocalFrame& frame, Point2 size, float radius) {
    if (radius * frame.PixelsPerUnit() < 0.5f) {
        return {frame.At(0, 0), frame.At(0, size.y), frame.At(size.x, size.y), frame.At(size.x, 0)};
    }
    const std::vector<Point2> outline = InsetRoundedRectangle(
        frame, size, radius, 0.0f, SegmentsForQuarter(radius * frame.PixelsPerUnit()));
    std::vector<Point2> points;
    points.reserve(outline.size());
    // A pill's arcs meet: a repeated point would have no edge direction.
    for (Point2 p : outline)
        if (points.empty() || (p - points.back()).Length() > 1e-3f) points.push_back(p);
    if (points.size() > 1 && (points.front() - points.back()).Length() <= 1e-3f) points.pop_back();
    return points;
}

// The hexagon of a hexagon ring in a rectangle of `size`, its edges moved `inset` inwards along
// their normals: the left corner, then round by the bottom. Its slanted edges run from the
// middle of a side to a quarter of the width along the top or bottom; moved inwards by `inset`
// the middle corners come 2 × inset × (slanted edge length) ÷ height in from the sides.
std::vector<Point2> Hexagon(const LocalFrame& frame, Point2 size, float inset) {
    const float w = size.x, h = size.y;
    const float slant = std::sqrt(h * h / 4.0f + w * w / 16.0f);
    const float side = 2.0f * inset * slant / h;
    const float top = side + w / 4.0f - inset * w / (2.0f * h);
    return {frame.At(side, h / 2.0f),     frame.At(top, inset),         frame.At(w - top, inset),
            frame.At(w - side, h / 2.0f), frame.At(w - top, h - inset), frame.At(top, h - inset)};
}

// How far the hexagon's edges lie from its middle at the nearest: a band this wide fills it.
float HexagonInradius(Point2 size) {
    const float slant = std::sqrt(size.y * size.y / 4.0f + size.x * size.x / 16.0f);
    return std::min(size.y / 2.0f, size.x * size.y / (4.0f * slant));
}

float SignedArea(const std::vector<Point2>& points) {
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Point2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0f;
}

Point2 Normalized(Point2 v) {
    float length = v.Length();
    return length > 1e-6f ? v / length : Point2{0.0f, 0.0f};
}

// For each point, the offset that moves both adjacent edges outward by HalfFeather (a miter).
std::vector<Point2> FeatherOffsets(const std::vector<Point2>& points) {
    size_t n = points.size();
    float orientation = SignedArea(points) >= 0.0f ? 1.0f : -1.0f;
    auto edgeNormal = [&](size_t from) {
        Point2 d = Normalized(points[(from + 1) % n] - points[from]);
        return Point2{d.y, -d.x} * orientation;
    };
    std::vector<Point2> offsets(n);
    for (size_t i = 0; i < n; ++i) {
        Point2 before = edgeNormal((i + n - 1) % n);
        Point2 after = edgeNormal(i);
        Point2 mid = Normalized(before + after);
        // A point repeated (a band's sharp inner corner) has an edge of no length on one side.
        Point2 edge = after == Point2{} ? before : after;
        float cosine = std::max(mid.x * edge.x + mid.y * edge.y, 0.25f);
        offsets[i] = mid * (HalfFeather / cosine);
    }
    return offsets;
}

SDL_Color Transparent(SDL_Color c) {
    return {c.r, c.g, c.b, 0};
}

}  // namespace

int GeometryBatch::Add(Point2 p, SDL_Color color, SDL_FPoint uv) {
    if (roundVertices_) p = {std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)};
    vertices_.push_back({{p.x, p.y}, color, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::Clear() {
    vertices_.clear();
    runs_.clear();
    runBlended_.clear();
}

bool GeometryBatch::Bounds::Overlaps(const Bounds& other) const {
    // Touching counts: a pixel on the shared line may belong to either.
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
}

GeometryBatch::Bounds GeometryBatch::VertexBounds(int first, int offset, int stride) const {
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t i = static_cast<size_t>(first + offset); i < vertices_.size();
         i += static_cast<size_t>(stride)) {
        const SDL_FPoint& p = vertices_[i].position;
        b = {std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x),
             std::max(b.maxY, p.y)};
    }
    return b;
}

GeometryBatch::Run& GeometryBatch::RunFor(const Bounds* solid, const Bounds& blended) {
    bool covers = false;
    if (solid) {
        for (const Bounds& b : runBlended_) covers = covers || solid->Overlaps(b);
    }
    if (runs_.empty() || covers) {
        runs_.emplace_back();
        runBlended_.clear();
    }
    runBlended_.push_back(blended);
    return runs_.back();
}

// Fills a convex outline with triangles that zig-zag from its top down, each spanning the
// shape from side to side. A software rasteriser walks every triangle's bounding box, so a fan
// (every triangle as tall as the shape) costs many times the shape's area; strips cost about
// its area once.
void GeometryBatch::AddZigZag(const std::vector<Point2>& outline, int first,
                              std::vector<int>& indices) {
    int n = static_cast<int>(outline.size());
    int top = 0;
    for (int i = 1; i < n; ++i) {
        if (outline[i].y < outline[top].y) top = i;
    }
    auto wrap = [n](int i) { return (i % n + n) % n; };
    // A flat top (a rectangle's edge) starts as a chord, a round one as a single point; then
    // the two sides run down in step, mirror images on a symmetric shape.
    int left = top, right = top;
    if (std::abs(outline[wrap(top + 1)].y - outline[top].y) < 0.5f) {
        right = wrap(top + 1);
    } else if (std::abs(outline[wrap(top - 1)].y - outline[top].y) < 0.5f) {
        left = wrap(top - 1);
    }
    auto inner = [first](int i) { return first + 2 * i; };
    int remaining = n - (left == right ? 1 : 2);
    for (bool advanceRight = true; remaining > 0; advanceRight = !advanceRight, --remaining) {
        if (advanceRight) {
            int next = wrap(right + 1);
            indices.insert(indices.end(), {inner(left), inner(right), inner(next)});
            right = next;
        } else {
            int next = wrap(left - 1);
            indices.insert(indices.end(), {inner(left), inner(right), inner(next)});
            left = next;
        }
    }
}

void GeometryBatch::AddConvex(const std::vector<Point2>& outline, SDL_Color color) {
    size_t n = outline.size();
    if (n < 3) return;
    std::vector<Point2> offsets = FeatherOffsets(outline);
    int first = static_cast<int>(vertices_.size());
    // Vertex 2i is the inner (solid) point, 2i + 1 the outer (clear) one.
    for (size_t i = 0; i < n; ++i) {
        Add(outline[i] - offsets[i], color);
        Add(outline[i] + offsets[i], Transparent(color));
    }
    bool opaque = color.a == 255;
    Bounds inner = VertexBounds(first, 0, 2);
    Run& run = RunFor(opaque ? &inner : nullptr, VertexBounds(first, 1, 2));
    AddZigZag(outline, first, opaque ? run.solid : run.blended);
    for (size_t i = 0; i < n; ++i) {
        int in0 = first + 2 * static_cast<int>(i), in1 = first + 2 * static_cast<int>((i + 1) % n);
        run.blended.insert(run.blended.end(), {in0, in0 + 1, in1 + 1, in0, in1 + 1, in1});
    }
}

void GeometryBatch::AddBand(const std::vector<Point2>& outer, const std::vector<Point2>& inner,
                            SDL_Color color) {
    size_t n = outer.size();
    std::vector<Point2> outerOffsets = FeatherOffsets(outer);
    std::vector<Point2> innerOffsets = FeatherOffsets(inner);
    int first = static_cast<int>(vertices_.size());
    // Per point: outer rim clear, outer solid, inner solid, inner rim clear (towards the hole).
    for (size_t i = 0; i < n; ++i) {
        Add(outer[i] + outerOffsets[i], Transparent(color));
        Add(outer[i] - outerOffsets[i], color);
        Add(inner[i] + innerOffsets[i], color);
        Add(inner[i] - innerOffsets[i], Transparent(color));
    }
    bool opaque = color.a == 255;
    Bounds band = VertexBounds(first, 0, 1);
    Run& run = RunFor(opaque ? &band : nullptr, band);
    for (size_t i = 0; i < n; ++i) {
        int a = first + 4 * static_cast<int>(i), b = first + 4 * static_cast<int>((i + 1) % n);
        // The strips: outer rim, the band itself, inner rim.
        for (int strip = 0; strip < 3; ++strip) {
            std::vector<int>& indices = strip == 1 && opaque ? run.solid : run.blended;
            indices.insert(indices.end(), {a + strip, a + strip + 1, b + strip + 1, a + strip,
                                           b + strip + 1, b + strip});
        }
    }
}

void GeometryBatch::AddShape(const std::array<Point2, 4>& corners, Point2 size, ShapeKind shape,
                             float cornerRadius, float thickness, SDL_Color color) {
    if (size.x <= 0.0f || size.y <= 0.0f || color.a == 0) return;
    LocalFrame frame{corners[0], (corners[3] - corners[0]) / size.x,
                     (corners[1] - corners[0]) / size.y};
    float rx = size.x / 2.0f, ry = size.y / 2.0f;
    int count = 4 * SegmentsForQuarter(std::max(rx * frame.ex.Length(), ry * frame.ey.Length()));
    switch (shape) {
        case ShapeKind::Rectangle:
            AddConvex(RoundedRectangle(frame, size, 0.0f), color);
            break;
        case ShapeKind::RoundedRectangle:
            AddConvex(
                RoundedRectangle(frame, size, std::clamp(cornerRadius, 0.0f, std::min(rx, ry))),
                color);
            break;
        case ShapeKind::Circle:
            AddConvex(Ellipse(frame, size, rx, ry, std::max(count, 12)), color);
            break;
        case ShapeKind::Ring:
            if (thickness <= 0.0f) return;
            count = std::max(count, 12);
            if (thickness >= std::min(rx, ry)) {
                AddConvex(Ellipse(frame, size, rx, ry, count), color);
            } else {
                AddBand(Ellipse(frame, size, rx, ry, count),
                        Ellipse(frame, size, rx - thickness, ry - thickness, count), color);
            }
            break;
        case ShapeKind::RoundedRectangleRing: {
            if (thickness <= 0.0f) return;
            const float radius = std::clamp(cornerRadius, 0.0f, std::min(rx, ry));
            if (thickness >= std::min(rx, ry)) {
                AddConvex(RoundedRectangle(frame, size, radius), color);
                break;
            }
            const int segments = SegmentsForQuarter(radius * frame.PixelsPerUnit());
            AddBand(InsetRoundedRectangle(frame, size, radius, 0.0f, segments),
                    InsetRoundedRectangle(frame, size, radius, thickness, segments), color);
            break;
        }
        case ShapeKind::HexagonRing:
            if (thickness <= 0.0f) return;
            if (thickness >= HexagonInradius(size)) {
                AddConvex(Hexagon(frame, size, 0.0f), color);
            } else {
                AddBand(Hexagon(frame, size, 0.0f), Hexagon(frame, size, thickness), color);
            }
            break;
    }
}

void GeometryBatch::AddTexturedQuad(const std::array<Point2, 4>& corners, SDL_Color color) {
    int first = static_cast<int>(vertices_.size());
    Add(corners[0], color, {0.0f, 1.0f});
    Add(corners[1], color, {0.0f, 0.0f});
    Add(corners[2], color, {1.0f, 0.0f});
    Add(corners[3], color, {1.0f, 1.0f});
    std::vector<int>& blended = RunFor(nullptr, VertexBounds(first, 0, 1)).blended;
    blended.insert(blended.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace quorvel
