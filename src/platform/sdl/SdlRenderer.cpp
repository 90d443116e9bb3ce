/*
 * Turns a draw list into SDL calls, one command after another in list order. Draw flips the
 * corners from y-up to SDL's downward rows; shapes and turned textures then collect in one batch,
 * while upright textures are copied straight to the target. The batch belongs to a single texture
 * and a single clip, so it is flushed before either changes and before a direct copy, which keeps
 * later commands on top of earlier ones. Sprites and text come from two caches keyed by content
 * and pixel size.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace quorvel {

namespace {

// Clamped before scaling, so 1.2 gives 255 instead of a wrapped byte; 0.5 scales to 127.5 and
// rounds to 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(ColorRgba c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Corners run bottom left, top left, top right, bottom right. A mirrored or half-turned quad
// passes as well, so DrawTexture checks the directions itself.
bool AxisAligned(const std::array<Point2, 4>& q) {
    return std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[1].y - q[2].y) < 1e-3f;
}

// The texture's own pixels land on whole screen pixels when nothing turns the quad, which
// keeps text sharp.
void SnapToPixels(std::array<Point2, 4>& q) {
    if (!AxisAligned(q)) return;
    // One shift for all four corners keeps the size: a top left corner at (10.4, 20.7) moves the
    // whole quad by (-0.4, 0.3).
    Point2 shift{std::round(q[1].x) - q[1].x, std::round(q[1].y) - q[1].y};
    for (Point2& p : q) p = p + shift;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TTF_Font* font)
    : renderer_(renderer),
      text_(renderer, TextBudgetBytes,
            [font](const TextureCache::Key& key) {
                // The key's width carries the pixel size here, and the one shared font has to be
                // set to it before each rendering.
                TTF_SetFontSize(font, key.width);
                // White, so one texture serves every colour through vertex modulation.
                return SurfacePtr(
                    TTF_RenderUTF8_Blended(font, key.name.c_str(), {255, 255, 255, 255}));
            }),
      sprites_(renderer, SpriteBudgetBytes, [&sprites](const TextureCache::Key& key) {
          return sprites.Rasterize(key.name, key.width, key.height);
      }) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software") {
        batch_ = GeometryBatch(true);
    }
}

void SdlRenderer::Draw(const DrawList& list) {
    drawCalls_ = 0;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::optional<ClipBox> clip;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawCommand& command : list.commands) {
        // Invisible commands are dropped before the clip is compared, so they cannot split a
        // batch.
        if (command.color.a <= 0.0f) continue;
        if (command.clip != clip) {
            // The queued triangles were added under the old clip and must be drawn before it is
            // replaced.
            Flush();
            clip = command.clip;
            SetClip(clip, height);
        }
        std::array<Point2, 4> screen;
        for (int i = 0; i < 4; ++i) {
            screen[i] = {command.corners[i].x, static_cast<float>(height) - command.corners[i].y};
        }
        switch (command.kind) {
            case DrawCommand::Kind::Shape:
                Use(nullptr);
                batch_.AddShape(screen, command.size, command.shape, command.cornerRadius,
                                command.thickness, ToSdl(command.color));
                break;
            case DrawCommand::Kind::Sprite:
                DrawSprite(command, screen);
                break;
            case DrawCommand::Kind::Text:
                DrawText(command, screen);
                break;
        }
    }
    // The last triangles must go out while their clip is still set, and before the caches end
    // their frame, because the batch keeps only a bare pointer to its texture.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.EndFrame();
    sprites_.EndFrame();
}

void SdlRenderer::DrawSprite(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    // Edge lengths, not coordinate differences, so a turned sprite is still rasterised at its true
    // size.
    int width = static_cast<int>(std::lround((screen[3] - screen[0]).Length()));
    int height = static_cast<int>(std::lround((screen[1] - screen[0]).Length()));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;
    const TextureCache::Entry& entry = sprites_.Get({command.sprite, width, height});
    if (!entry.texture) return;
    std::array<Point2, 4> quad = screen;
    SnapToPixels(quad);
    DrawTexture(entry.texture.get(), quad, ToSdl(command.color));
}

void SdlRenderer::DrawText(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    if (command.text.empty() || command.size.y <= 0.0f) return;
    Point2 up = screen[1] - screen[0];
    Point2 across = screen[3] - screen[0];
    float rectHeight = up.Length(), rectWidth = across.Length();
    if (rectHeight <= 0.0f || rectWidth <= 0.0f) return;
    // The font size follows the rectangle's scale: size 40 in a rectangle 100 high that is drawn
    // 50 high becomes 20 pixels.
    int pixelSize = static_cast<int>(std::lround(command.fontSize * rectHeight / command.size.y));
    if (pixelSize <= 0 || pixelSize > 1024) return;
    const TextureCache::Entry* found = &text_.Get({command.text, pixelSize, 0});
    if (!found->texture) return;
    // A text never runs past its rectangle: a long one (a big score, a count of coins) is set
    // smaller until it fits.
    if (static_cast<float>(found->width) > rectWidth) {
        // Truncated, not rounded, to err on the small side: a 30 pixel text 400 wide in a
        // rectangle 300 wide is set at 22, not 22.5.
        pixelSize = std::max(1, static_cast<int>(static_cast<float>(pixelSize) * rectWidth /
                                                 static_cast<float>(found->width)));
        found = &text_.Get({command.text, pixelSize, 0});
        if (!found->texture) return;
    }
    const TextureCache::Entry& entry = *found;

    // Unit vectors along the rectangle's own edges, so alignment and centring also hold when it is
    // turned; the check for zero lengths above keeps these divisions valid.
    Point2 ex = across / rectWidth, ey = up / rectHeight;
    float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    float left = command.align == TextAlign::Left    ? 0.0f
                 : command.align == TextAlign::Right ? rectWidth - w
                                                     : (rectWidth - w) / 2.0f;
    float bottom = (rectHeight - h) / 2.0f;
    Point2 origin = screen[0] + ex * left + ey * bottom;
    std::array<Point2, 4> quad = {origin, origin + ey * h, origin + ey * h + ex * w,
                                  origin + ex * w};
    SnapToPixels(quad);
    DrawTexture(entry.texture.get(), quad, ToSdl(command.color));
}

void SdlRenderer::DrawTexture(SDL_Texture* texture, const std::array<Point2, 4>& quad,
                              SDL_Color color) {
    // Upright quads (nearly all of them) go through the plain copy: SDL 2.26's software
    // triangle path crashes on large textured quads, a full-screen background among them.
    bool upright = AxisAligned(quad) && quad[1].y < quad[0].y && quad[3].x > quad[0].x;
    if (!upright) {
        Use(texture);
        batch_.AddTexturedQuad(quad, color);
        return;
    }
    // The copy is drawn at once, so shapes queued by earlier commands have to go first or they
    // would cover it.
    Flush();
    // The tint stays on the cached texture after the copy, so it is set anew for each one.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_FRect target{quad[1].x, quad[1].y, quad[3].x - quad[1].x, quad[3].y - quad[1].y};
    SDL_RenderCopyF(renderer_, texture, nullptr, &target);
    ++drawCalls_;
}

void SdlRenderer::Use(SDL_Texture* texture) {
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
}

void SdlRenderer::SetClip(const std::optional<ClipBox>& clip, int height) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Whole pixels that the box touches; SDL's rows run downward.
    const int left = static_cast<int>(std::floor(clip->min.x));
    const int right = static_cast<int>(std::ceil(clip->max.x));
    // The flip swaps the edges: with a height of 100, a box from y 10.5 to 30.2 gives top 69 and
    // bottom 90, which is 21 rows.
    const int top = height - static_cast<int>(std::ceil(clip->max.y));
    const int bottom = height - static_cast<int>(std::floor(clip->min.y));
    const SDL_Rect rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::Flush() {
    if (batch_.Empty()) return;
    SDL_RenderGeometry(renderer_, batchTexture_, batch_.Vertices().data(),
                       static_cast<int>(batch_.Vertices().size()), batch_.Indices().data(),
                       static_cast<int>(batch_.Indices().size()));
    ++drawCalls_;
    batch_.Clear();
}

}  // namespace quorvel
