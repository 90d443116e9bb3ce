#pragma once
// Upright round shapes rasterised straight into pixels, anti-aliased as the geometry's feather
// is: the coverage falls from full to none across a pixel centred on the edge. A software
// renderer fills each blended triangle of a rim through a temporary surface of its own, which
// makes a ring of a few hundred pixels cost milliseconds; here it costs one pass over its
// pixels, so that a shape that grows or shrinks (a lifted piece, a flash) is cheap to make anew
// every frame.

#include <SDL.h>

#include "backends/sdl/SdlHandles.h"
#include "engine/DrawList.h"

namespace quorvel {

// The shape filling a picture of `width` × `height` pixels in `format` (32 bits with alpha),
// in the colour, transparent around it; `radius` (a rounded rectangle's corners) and
// `thickness` (a ring's band) in pixels, as GeometryBatch takes them. Null for what it does
// not draw: a hexagon ring, and circles and rings that are not round (an ellipse's edge is
// not where its distance says).
SurfacePtr RasterizeShape(ShapeKind kind, int width, int height, float radius, float thickness,
                          SDL_Color color, Uint32 format);
// Whether RasterizeShape draws the kind at this size.
bool Rasterizes(ShapeKind kind, int width, int height);

}  // namespace quorvel
