#pragma once
// Draws the engine's draw list with an SDL_Renderer: shapes as anti-aliased geometry, sprites
// rasterised at their drawn size, text through SDL2_ttf, consecutive commands on the same
// texture (or on none) sent in one SDL_RenderGeometry call.

#include <SDL.h>

#include <optional>

#include "platform/DrawList.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SpriteLibrary.h"
#include "platform/sdl/TextureCache.h"

namespace quorvel {

class SdlRenderer {
public:
    // Budgets of the two texture caches; enough for a screen's labels and sprites several
    // times over, small enough to keep the game's footprint low.
    static constexpr size_t TextBudgetBytes = 6u << 20;
    static constexpr size_t SpriteBudgetBytes = 8u << 20;

    // The renderer, sprites and font must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TTF_Font* font);

    // Clears to the list's colour and draws every command; the caller presents.
    void Draw(const DrawList& list);
    // Draw calls issued by the last Draw.
    int LastDrawCalls() const { return drawCalls_; }
    const TextureCache& TextTextures() const { return text_; }
    const TextureCache& SpriteTextures() const { return sprites_; }

private:
    void DrawText(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawSprite(const DrawCommand& command, const std::array<Point2, 4>& screen);
    void DrawTexture(SDL_Texture* texture, const std::array<Point2, 4>& quad, SDL_Color color);
    // Sends the pending triangles if they are for another texture than `texture`.
    void Use(SDL_Texture* texture);
    void Flush();
    // Limits what follows to the box (none: the whole target); `height` is the target's.
    void SetClip(const std::optional<ClipBox>& clip, int height);

    SDL_Renderer* renderer_;
    TextureCache text_;
    TextureCache sprites_;
    GeometryBatch batch_;
    SDL_Texture* batchTexture_ = nullptr;
    int drawCalls_ = 0;
};

}  // namespace quorvel
