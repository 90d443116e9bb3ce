#pragma once
// Draws the engine's draw list with an SDL_Renderer: shapes as anti-aliased geometry, sprites
// rasterised at their drawn size, text through SDL2_ttf, consecutive commands on the same
// texture (or on none) sent together.
//
// What costs a software renderer its time is kept off the frame: textures are made in their
// colour and the output's pixel layout (TextureCache); an upright shape of moderate size is
// drawn once into a texture of its own, which is then copied like a sprite, since a software
// renderer fills every blended triangle of an anti-aliased rim through a temporary surface of
// its own; other shapes are filled without blending inside and blended only on their rims
// (GeometryBatch); upright rectangles are plain fills; and the leading commands that stay the
// same from frame to frame (the background, the board, whatever has not moved) are drawn once
// into a backdrop texture that each frame then copies without blending before the rest.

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
    // Budgets of the two texture caches; enough for a screen's labels and sprites several
    // times over, small enough to keep the game's footprint low.
    static constexpr size_t TextBudgetBytes = 6u << 20;
    static constexpr size_t SpriteBudgetBytes = 8u << 20;
    static constexpr size_t ShapeBudgetBytes = 8u << 20;
    // Larger shapes (a board, a panel) are few and mostly interior: geometry draws them well.
    static constexpr int MaxShapeTextureSide = 512;

    // The renderer, sprites and font must outlive this object. `outputFormat` is the pixel
    // format of what the renderer draws into (the window's surface, or the target surface).
    SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TTF_Font* font,
                Uint32 outputFormat);

    // The pixel work of a Draw: pixels written without blending (copies, fills, solid
    // triangles) and blended, and the draw calls that wrote them.
    struct Work {
        long long opaquePixels = 0;
        long long blendedPixels = 0;
        int drawCalls = 0;
    };

    // Clears to the list's colour and draws every command; the caller presents.
    void Draw(const DrawList& list);
    // Draw calls issued by the last Draw.
    int LastDrawCalls() const { return work_.drawCalls; }
    const Work& LastWork() const { return work_; }
    // Leading commands of the last Draw that came from the backdrop, not drawn again.
    size_t LastBackdropCommands() const { return lastBackdropCommands_; }
    const TextureCache& TextTextures() const { return text_; }
    const TextureCache& SpriteTextures() const { return sprites_; }
    const TextureCache& ShapeTextures() const { return shapes_; }

private:
    struct Backdrop {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        ColorRgba clearColor{};
        std::vector<DrawCommand> commands;  // what it shows, over its clear colour
    };

    // How many leading commands the backdrop supplies this frame (0: none), made anew when
    // it no longer fits or more has stayed the same.
    size_t UseBackdrop(const DrawList& list, int width, int height);
    void DrawCommands(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                      int height);
    void DrawShape(const DrawCommand& command, const std::array<Point2, 4>& screen);
    // The shape of the key drawn into a texture of its size; its name holds the kind, the
    // corner radius and the thickness.
    TexturePtr MakeShape(const TextureCache::Key& key);
    void DrawText(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawSprite(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawTexture(const TextureCache::Entry& entry, const std::array<Point2, 4>& quad,
                     Uint8 alpha);
    // Sends the pending triangles if they are for another texture than `texture`.
    void Use(SDL_Texture* texture);
    void Flush();
    // Limits what follows to the box (none: the whole target); `height` is the target's.
    void SetClip(const std::optional<ClipBox>& clip, int height);
    // Counts a draw call that writes the rectangle, within the clip.
    void Count(const SDL_Rect& rect, bool blended);

    SDL_Renderer* renderer_;
    TTF_Font* font_;
    Uint32 outputFormat_;
    Uint32 textureFormat_;  // the output's layout with alpha
    TextureCache text_;
    TextureCache sprites_;
    TextureCache shapes_;
    GeometryBatch batch_;
    SDL_Texture* batchTexture_ = nullptr;
    Backdrop backdrop_;
    // The last frame's list, to find what stayed the same.
    DrawList previous_;
    Work work_;
    // What the current clip lets through, in the target's pixels.
    SDL_Rect clipRect_{};
    SDL_Rect targetRect_{};
    size_t lastBackdropCommands_ = 0;
};

}  // namespace quorvel
