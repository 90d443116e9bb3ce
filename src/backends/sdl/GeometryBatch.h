#pragma once
// Triangles waiting for SDL_RenderGeometry. Shapes become geometry here: the outline in layout
// units is mapped to screen pixels, filled solid, and ringed with a one-pixel feather that fades
// to transparent, so edges are smooth at any size or angle without multisampling. Screen space
// is SDL's: pixels from the top-left, y down.
//
// An opaque shape's interior is drawn without blending and only its feather blended: a
// software renderer fills blended triangles through a temporary surface each, unblended ones
// straight into the picture. The triangles are kept in runs; within a run all solid triangles
// are drawn before all blended ones, which a run allows only while no solid interior covers a
// blended rim that was added before it.

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/DrawList.h"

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

    // Triangles (as indices into Vertices()) in drawing order: each run's solid ones, drawn
    // without blending, then its blended ones.
    struct Run {
        std::vector<int> solid;
        std::vector<int> blended;
    };

    bool Empty() const { return runs_.empty(); }
    void Clear();
    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool Overlaps(const Bounds& other) const;
    };

    int Add(Point2 p, SDL_Color color, SDL_FPoint uv = {0.0f, 0.0f});
    // The bounds of the vertices from `first` on, every `stride`-th from `offset`.
    Bounds VertexBounds(int first, int offset, int stride) const;
    // The run that the next shape's triangles go to: a new one if its solid part would cover
    // a blended part of the current run. Keeps the blended bounds of the run.
    Run& RunFor(const Bounds* solid, const Bounds& blended);
    // Fills a convex outline (screen pixels) and feathers its rim.
    void AddConvex(const std::vector<Point2>& outline, SDL_Color color);
    void AddZigZag(const std::vector<Point2>& outline, int first, std::vector<int>& indices);
    // Fills the band between two outlines of equal point count and feathers both rims.
    void AddBand(const std::vector<Point2>& outer, const std::vector<Point2>& inner,
                 SDL_Color color);

    bool roundVertices_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Bounds> runBlended_;  // of the last run
};

}  // namespace quorvel
