#pragma once
// Triangles waiting for one SDL_RenderGeometry call. Shapes become geometry here: the outline
// in layout units is mapped to screen pixels, filled solid, and ringed with a one-pixel feather
// that fades to transparent, so edges are smooth at any size or angle without multisampling.
// Screen space is SDL's: pixels from the top-left, y down.

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/DrawList.h"

namespace quorvel {

class GeometryBatch {
public:
    // SDL's software renderer drops the fraction of every vertex position; rounding first keeps
    // shapes where they belong and pixel-aligned edges crisp.
    explicit GeometryBatch(bool roundVertices = false) : roundVertices_(roundVertices) {}

    // Corners in screen pixels in draw-list order (lower-left, upper-left, upper-right,
    // lower-right of the element); `size` is its rectangle in layout units.
    void AddShape(const std::array<Point2, 4>& corners, Point2 size, ShapeKind shape,
                  float cornerRadius, float thickness, SDL_Color color);
    // The whole texture stretched over the quad, modulated by the colour.
    void AddTexturedQuad(const std::array<Point2, 4>& corners, SDL_Color color);

    bool Empty() const { return indices_.empty(); }
    void Clear();
    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    int Add(Point2 p, SDL_Color color, SDL_FPoint uv = {0.0f, 0.0f});
    // Fills a convex outline (screen pixels) and feathers its rim.
    void AddConvex(const std::vector<Point2>& outline, SDL_Color color);
    void AddZigZag(const std::vector<Point2>& outline, int first);
    // Fills the band between two outlines of equal point count and feathers both rims.
    void AddBand(const std::vector<Point2>& outer, const std::vector<Point2>& inner,
                 SDL_Color color);

    bool roundVertices_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace quorvel
