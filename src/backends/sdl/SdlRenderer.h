#pragma once
// Draws the engine's draw list with an SDL_Renderer: shapes as anti-aliased geometry, sprites
// rasterised at their drawn size, text through SDL2_ttf, consecutive commands on the same
// texture (or on none) sent together.
//
// A software renderer keeps its picture from one frame to the next, so there a frame is drawn
// again only where it changed (DrawListDiff.h, Damage.h): each changed rectangle is drawn,
// clipped to it, from the topmost command that covers it opaquely (else from the clear colour)
// upwards, and the caller presents those rectangles alone. An accelerated renderer draws every
// frame whole.
//
// What costs a software renderer its time is kept off the frame: textures are made in their
// colour and the output's pixel layout (TextureCache), kept as pictures that are copied straight
// into the window's pixels four at a step (Blit.h), and copied in pieces, their transparent
// parts left out and their opaque ones moved without blending (TexturePieces.h); fills are the
// same blitter's; an upright rounded rectangle is filled but for its four corners, copied from a
// small texture of its corner; other upright shapes are made once into a texture of their own,
// round ones rasterised along their edges (ShapeRaster.h), the rest as geometry, and then copied
// like a sprite, since a software renderer fills every blended triangle of an anti-aliased rim
// through a temporary surface of its own; turned shapes are filled without blending inside and
// blended only on their rims (GeometryBatch); upright rectangles are plain fills. How each
// command is drawn depends on the command alone, never on what was drawn before, so a frame
// drawn in parts is the frame drawn whole, pixel for pixel.

#include <SDL.h>

#include <optional>
#include <vector>

#include "backends/sdl/GeometryBatch.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SpriteLibrary.h"
#include "backends/sdl/TextureCache.h"
#include "engine/DrawList.h"

namespace quorvel {

class SdlRenderer {
public:
    // Budgets of the texture caches; enough for a screen's labels and sprites several times
    // over, small enough to keep the game's footprint low.
    static constexpr size_t TextBudgetBytes = 6u << 20;
    static constexpr size_t SpriteBudgetBytes = 8u << 20;
    static constexpr size_t ShapeBudgetBytes = 8u << 20;
    // Larger shapes that are drawn as geometry into their textures (a hexagon, an ellipse) are
    // few and mostly interior: geometry draws them well on the screen too. Rasterised ones are
    // cheap to make at any size a screen has.
    static constexpr int MaxShapeTextureSide = 512;
    static constexpr int MaxRasterisedSide = 4096;

    // The pixel work of a Draw: pixels written without blending (copies, fills, solid
    // triangles) and blended, and the draw calls that wrote them.
    struct Work {
        long long opaquePixels = 0;
        long long blendedPixels = 0;
        int drawCalls = 0;
    };

    // The renderer, sprites and font must outlive this object. `outputFormat` is the pixel
    // format of what the renderer draws into (the window's surface, or the target surface).
    // A software renderer made for a surface (not for a window) names it as `target`.
    SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TTF_Font* font, Uint32 outputFormat,
                SDL_Surface* target = nullptr);

    // Draws the list: where it differs from the last one when the target keeps its picture,
    // else all of it. The caller presents.
    void Draw(const DrawList& list);
    // Whether the target keeps its picture between Draws (a software renderer's does).
    bool Retained() const { return retained_; }
    // The target lost its picture (a window's new surface): the next Draw draws all of it.
    void Invalidate() { shown_ = false; }
    // The rectangles the last Draw drew, in the target's pixels from the top-left.
    const std::vector<SDL_Rect>& LastDamage() const { return damage_; }
    // Draw calls issued by the last Draw.
    int LastDrawCalls() const { return work_.drawCalls; }
    const Work& LastWork() const { return work_; }
    const TextureCache& TextTextures() const { return text_; }
    const TextureCache& SpriteTextures() const { return sprites_; }
    const TextureCache& ShapeTextures() const { return shapes_; }

private:
    // The rectangle of an upright shape on whole pixels, and how many pixels a layout unit is.
    struct Upright {
        SDL_Rect rect;
        float scale;
    };
    // Where an upright rounded rectangle's corners are cut out: squares of `side` pixels in
    // each corner, copied from a texture of all four; 0 when the shape is drawn otherwise.
    struct Corners {
        int radiusQuarters = 0;  // the corner radius in quarters of a pixel
        int side = 0;
    };

    // Everything of the list that reaches into the region, clipped to it.
    void DrawRegion(const DrawList& list, const SDL_Rect& region, int height);
    void DrawOne(const DrawCommand& command, const std::array<Point2, 4>& screen);
    // Whether the command paints every pixel of the region opaquely.
    bool Covers(const DrawCommand& command, const SDL_Rect& region, int height) const;
    static std::optional<Upright> UprightBox(const DrawCommand& command,
                                             const std::array<Point2, 4>& screen);
    static Corners CornersOf(const DrawCommand& command, const Upright& box);
    void DrawShape(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawCorneredRectangle(const Upright& box, const Corners& corners, SDL_Color color);
    // The shape of the key drawn into a texture of its size; its name holds the kind, the
    // corner radius and the thickness.
    TextureCache::Made MakeShape(const TextureCache::Key& key);
    void DrawText(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawSprite(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawTexture(const TextureCache::Entry& entry, const std::array<Point2, 4>& quad,
                     Uint8 alpha);
    // Copies the texture to `target` (its own size) piece by piece.
    void CopyPieces(const TextureCache::Entry& entry, const SDL_Rect& target, Uint8 alpha);
    // Copies `from` of the texture to `to`, blended unless it is `opaque` at full strength.
    void CopyPart(const TextureCache::Entry& entry, const SDL_Rect& from, const SDL_Rect& to,
                  Uint8 alpha, bool opaque);
    // What the caches' producers make textures with: none when the software renderer copies
    // pictures itself.
    SDL_Renderer* Producing() const { return retained_ ? nullptr : renderer_; }
    void Fill(const SDL_Rect& rect, SDL_Color color);
    // Sends the pending triangles if they are for another texture than `texture`.
    void Use(SDL_Texture* texture);
    void Flush();
    // Limits what follows to the rectangle.
    void ClipTo(const SDL_Rect& rect);
    // Counts a draw call that writes the rectangle, within the clip.
    void Count(const SDL_Rect& rect, bool blended);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    // The software renderer's picture during a Draw, which copies are made straight into.
    SDL_Surface* screen_ = nullptr;
    TTF_Font* font_;
    Uint32 textureFormat_;  // the output's layout with alpha
    bool retained_ = false;
    TextureCache text_;
    TextureCache sprites_;
    TextureCache shapes_;
    GeometryBatch batch_;
    SDL_Texture* batchTexture_ = nullptr;
    // The last list drawn, to find what changed, and whether the target still shows it.
    DrawList previous_;
    int previousWidth_ = 0, previousHeight_ = 0;
    bool shown_ = false;
    std::vector<SDL_Rect> damage_;
    Work work_;
    SDL_Rect clip_{};
};

}  // namespace quorvel
