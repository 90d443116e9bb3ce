/*
 * Turns one draw list into pixels, region by region: Draw decides which rectangles need painting,
 * DrawRegion picks the commands for each, and DrawOne hands every command to the shape, sprite or
 * text path. Those paths end either in triangles collected in batch_ or in direct fills and copies
 * through Fill and CopyPart. Both kinds share batchTexture_ and clip_, so pending triangles must
 * be sent by Flush before a direct write, a change of clip or a change of render target, or the
 * painting order breaks. When screen_ is set, fills and copies write to that surface's memory
 * instead of going through SDL's draw calls. The three caches call back into this class to make a
 * texture for a key.
 */
#include "backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/Blit.h"
#include "backends/sdl/Damage.h"
#include "backends/sdl/ShapeRaster.h"
#include "backends/sdl/TextFit.h"
#include "engine/DrawListDiff.h"

namespace quorvel {

namespace {

// Out-of-range channels are clamped before scaling, so 1.2 gives 255 and -0.1 gives 0; halves
// round up, so 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(ColorRgba c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Two adjacent edges are enough for a rectangle: the first must be vertical, the second
// horizontal. A quarter turn fails this test, but a half turn or a mirrored quad passes, which is
// why IsUpright also checks directions.
bool AxisAligned(const std::array<Point2, 4>& q) {
    return std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[1].y - q[2].y) < 1e-3f;
}

// Neither turned nor mirrored: screen corners lower-left, upper-left, upper-right, lower-right.
bool IsUpright(const std::array<Point2, 4>& q) {
    // With y growing downwards, the upper corner has the smaller y. Both comparisons are strict,
    // so a quad without width or height is not upright.
    return AxisAligned(q) && q[1].y < q[0].y && q[3].x > q[0].x;
}

// The texture's own pixels land on whole screen pixels when nothing turns the quad, which
// keeps text sharp.
void SnapToPixels(std::array<Point2, 4>& q) {
    if (!AxisAligned(q)) return;
    // One shift, taken from the upper-left corner, moves all four corners, so the size is kept. A
    // corner at (10.3, 20.6) moves the quad by (-0.3, 0.4).
    Point2 shift{std::round(q[1].x) - q[1].x, std::round(q[1].y) - q[1].y};
    for (Point2& p : q) p = p + shift;
}

// Alpha is dropped here; callers that build a cache key put their own value in the top byte.
Uint32 Packed(SDL_Color c) {
    return (static_cast<Uint32>(c.r) << 16) | (static_cast<Uint32>(c.g) << 8) | c.b;
}

// The output's own layout with an alpha channel: SDL blends a texture in it onto the output
// with its fast same-layout loop.
Uint32 WithAlpha(Uint32 format) {
    if (SDL_ISPIXELFORMAT_ALPHA(format)) return format;
    switch (format) {
        case SDL_PIXELFORMAT_RGB888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBX8888:
            return SDL_PIXELFORMAT_RGBA8888;
        case SDL_PIXELFORMAT_BGRX8888:
            return SDL_PIXELFORMAT_BGRA8888;
        default:
            return SDL_PIXELFORMAT_ARGB8888;
    }
}

// The picture multiplied by the tint's colour (0x..RRGGBB), rounded as SDL's colour modulation
// rounds.
SurfacePtr Tinted(SurfacePtr surface, Uint32 tint) {
    // Cache keys carry an alpha value in the top byte. Masking it off lets a white tint be
    // recognised and the picture returned without conversion.
    tint &= 0xffffff;
    if (!surface || tint == 0xffffff) return surface;
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order, which the
    // indexing of p and mod below relies on.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) return nullptr;
    }
    const Uint32 mod[3] = {tint >> 16, (tint >> 8) & 0xff, tint & 0xff};
    for (int y = 0; y < surface->h; ++y) {
        Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += 4) {
            // The division truncates: 200 under a tint of 128 is 25600 / 255, stored as 100. The
            // fourth byte, alpha, keeps its value.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(p[c] * mod[c] / 255);
        }
    }
    return surface;
}

// Right and bottom edges are exclusive, so a rectangle contains itself.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The whole pixels that a clip box touches, on a target `height` pixels high.
SDL_Rect ClipPixels(const ClipBox& clip, int height) {
    // Lower bounds round down and upper bounds up, so x from 10.2 to 20.1 becomes pixels 10 to 20,
    // a width of 11. The y axis flips: on a height of 100, y from 10.5 to 30.5 gives top 69 and
    // bottom 90. An inverted box ends with size 0.
    const int left = static_cast<int>(std::floor(clip.min.x));
    const int right = static_cast<int>(std::ceil(clip.max.x));
    const int top = height - static_cast<int>(std::ceil(clip.max.y));
    const int bottom = height - static_cast<int>(std::floor(clip.min.y));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The command's corners in SDL's space: y down from the top of a target `height` high.
std::array<Point2, 4> OnScreen(const DrawCommand& command, int height) {
    std::array<Point2, 4> screen;
    for (int c = 0; c < 4; ++c) {
        screen[c] = {command.corners[c].x, static_cast<float>(height) - command.corners[c].y};
    }
    return screen;
}

// The name of a shape texture: kind, corner radius and thickness in quarters of a pixel.
std::string ShapeName(ShapeKind kind, long radiusQuarters, long thicknessQuarters) {
    // MakeShape reads these three numbers back in the same order, so both must change together. A
    // radius of 2.5 pixels is written as 10.
    return std::to_string(static_cast<int>(kind)) + " " + std::to_string(radiusQuarters) + " " +
           std::to_string(thicknessQuarters);
}

}  // namespace

// The producers read retained_ through Producing() each time they run, not when they are created,
// so they see the value that the constructor's body settles.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TTF_Font* font,
                         Uint32 outputFormat, SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      font_(font),
      textureFormat_(WithAlpha(outputFormat)),
      text_(
          TextBudgetBytes,
          [this](const TextureCache::Key& key) {
              // In text keys, width holds the font size and height stays 0. All sizes share one
              // font object, so the size has to be set before each rendering.
              TTF_SetFontSize(font_, key.width);
              // Text is rendered at full alpha and the command's alpha is applied when it is
              // copied, so a fading label keeps using the same key.
              SDL_Color color{static_cast<Uint8>(key.color >> 16),
                              static_cast<Uint8>(key.color >> 8), static_cast<Uint8>(key.color),
                              255};
              return TextureFromSurface(
                  Producing(), textureFormat_,
                  SurfacePtr(TTF_RenderUTF8_Blended(font_, key.name.c_str(), color)), false);
          },
          true),
      sprites_(SpriteBudgetBytes,
               [this, &sprites](const TextureCache::Key& key) {
                   return TextureFromSurface(
                       Producing(), textureFormat_,
                       Tinted(sprites.Rasterize(key.name, key.width, key.height), key.color),
                       retained_);
               }),
      shapes_(
          ShapeBudgetBytes, [this](const TextureCache::Key& key) { return MakeShape(key); }, true) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software") {
        batch_ = GeometryBatch(true);
        // Retained drawing needs a surface to write to. A software renderer with neither a given
        // target nor a window stays unretained and redraws whole frames through SDL.
        retained_ = target_ || SDL_RenderGetWindow(renderer_);
    }
}

void SdlRenderer::Draw(const DrawList& list) {
    work_ = {};
    // The window's surface is asked for on each Draw because SDL replaces it when the window
    // changes size, and a kept pointer would then be stale.
    screen_ = !retained_ ? nullptr
              : target_  ? target_
                         : SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect whole{0, 0, width, height};
    // A partial redraw is valid only over an intact picture of the same size and background. A
    // different clear colour could show anywhere no command paints, so it forces the whole target.
    const bool changesOnly = retained_ && shown_ && width == previousWidth_ &&
                             height == previousHeight_ && list.clearColor == previous_.clearColor;
    if (changesOnly) {
        const DrawListMatch match = MatchDrawLists(previous_.commands, list.commands);
        std::vector<SDL_Rect> changed;
        for (size_t i = 0; i < list.commands.size(); ++i)
            if (match.oldIndex[i] == DrawListMatch::None)
                changed.push_back(Reach(list.commands[i], height));
        // Removed commands must be repainted where they used to be. A label that moves therefore
        // damages two places: its new reach above and its old one here. The current height suits
        // the old commands too, since this branch requires it to be unchanged.
        for (size_t gone : match.gone) changed.push_back(Reach(previous_.commands[gone], height));
        damage_ = GatherDamage(std::move(changed), whole);
    } else {
        damage_ = {whole};
    }
    for (const SDL_Rect& region : damage_) DrawRegion(list, region, height);
    // Must come before the clip is lifted, or the last region's pending triangles would spill
    // outside it.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Keeps clip_ in step with the renderer. With the old value left in place, a next frame
    // starting with the same rectangle would make ClipTo return early and draw unclipped.
    clip_ = {};
    text_.EndFrame();
    sprites_.EndFrame();
    shapes_.EndFrame();
    // Size and list are remembered together, as the comparison in the next Draw needs both from
    // the same frame.
    previous_ = list;
    previousWidth_ = width;
    previousHeight_ = height;
    shown_ = true;
}

void SdlRenderer::DrawRegion(const DrawList& list, const SDL_Rect& region, int height) {
    const std::vector<DrawCommand>& commands = list.commands;
    // Nothing under a command that paints the whole region shows.
    size_t first = commands.size();
    while (first > 0 && !Covers(commands[first - 1], region, height)) --first;
    ClipTo(region);
    // The search stops one past the topmost covering command. If that is command 5, first is 6 and
    // steps back to 5, so drawing starts with the cover itself. Zero means that no command covers
    // the region and the clear colour is needed.
    if (first == 0) {
        SDL_Color clear = ToSdl(list.clearColor);
        // Full alpha makes Fill overwrite the old pixels; a translucent clear would mix with the
        // last frame, and one of alpha 0 would be skipped.
        clear.a = 255;
        Fill(region, clear);
    } else {
        --first;
    }
    for (size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        const SDL_Rect reach = Reach(command, height);
        if (!SDL_HasIntersection(&reach, &region)) continue;
        SDL_Rect clip = region;
        if (command.clip) {
            const SDL_Rect box = ClipPixels(*command.clip, height);
            // The command's clip is narrowed to the region, so nothing outside the damaged
            // rectangle is touched. An empty intersection skips the command.
            if (!SDL_IntersectRect(&box, &region, &clip)) continue;
        }
        ClipTo(clip);
        DrawOne(command, OnScreen(command, height));
    }
}

void SdlRenderer::DrawOne(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    switch (command.kind) {
        case DrawCommand::Kind::Shape:
            DrawShape(command, screen);
            break;
        case DrawCommand::Kind::Sprite:
            DrawSprite(command, screen);
            break;
        case DrawCommand::Kind::Text:
            DrawText(command, screen);
            break;
    }
}

// Gives no box for turned, mirrored, empty or unevenly stretched shapes. The returned rectangle
// can still have a width or height of 0 after rounding: edges at 4.1 and 4.3 both become 4, so
// callers have to check.
std::optional<SdlRenderer::Upright> SdlRenderer::UprightBox(const DrawCommand& command,
                                                            const std::array<Point2, 4>& screen) {
    if (!IsUpright(screen) || command.size.x <= 0.0f || command.size.y <= 0.0f) return {};
    // Each edge rounded to whole pixels, as the geometry's corners would be.
    const int left = static_cast<int>(std::lround(screen[1].x));
    const int top = static_cast<int>(std::lround(screen[1].y));
    // The size is the difference of rounded edges, not a rounded size, so shapes sharing an edge
    // meet without gap or overlap. Edges at 10.4 and 20.6 give 10 and 21, a width of 11.
    const SDL_Rect rect{left, top, static_cast<int>(std::lround(screen[3].x)) - left,
                        static_cast<int>(std::lround(screen[3].y)) - top};
    const float width = screen[3].x - screen[0].x, height = screen[0].y - screen[1].y;
    // Scale comes from the width, and the height may differ by one percent. A 100 by 50 shape
    // drawn 200 by 103 has scales 2 and 2.06, beyond the 0.02 allowed, and gets no box.
    const float scale = width / command.size.x;
    // Stretched unevenly, its round parts would not be round: geometry draws it.
    if (std::abs(height / command.size.y - scale) > 0.01f * scale) return {};
    return Upright{rect, scale};
}

// A radius of 10 at scale 1.5 is 60 quarters; rounded up to 15 pixels plus one, the side is 16,
// and the box must measure at least 32 each way. Radii that round below half a pixel, and boxes
// too small for two squares, return side 0.
SdlRenderer::Corners SdlRenderer::CornersOf(const DrawCommand& command, const Upright& box) {
    if (command.shape != ShapeKind::RoundedRectangle) return {};
    const float most = std::min(command.size.x, command.size.y) / 2.0f;
    const long quarters =
        std::lround(std::clamp(command.cornerRadius, 0.0f, most) * box.scale * 4.0f);
    // The corner's square holds its arc and the arc's feather; straight edges on whole pixels
    // have none.
    const int side = static_cast<int>((quarters + 3) / 4) + 1;
    if (quarters < 2 || 2 * side > box.rect.w || 2 * side > box.rect.h) return {};
    return {static_cast<int>(quarters), side};
}

// A wrong true would leave stale pixels under the command, while a false merely costs extra
// drawing, so every doubtful case answers false. UprightBox and CornersOf are the same helpers
// DrawShape uses, which keeps this answer in line with what gets painted.
bool SdlRenderer::Covers(const DrawCommand& command, const SDL_Rect& region, int height) const {
    if (command.kind != DrawCommand::Kind::Shape || command.color.a < 1.0f) return false;
    if (command.shape != ShapeKind::Rectangle && command.shape != ShapeKind::RoundedRectangle)
        return false;
    // A clip that cuts off any part of the region leaves pixels there that this command does not
    // paint.
    if (command.clip && !Contains(ClipPixels(*command.clip, height), region)) return false;
    const std::optional<Upright> box = UprightBox(command, OnScreen(command, height));
    if (!box) return false;
    const SDL_Rect& r = box->rect;
    if (command.shape == ShapeKind::Rectangle) return Contains(r, region);
    const Corners corners = CornersOf(command, *box);
    // Without cut corners the shape is drawn from one feathered texture or as geometry, and no
    // full coverage is claimed for it.
    if (corners.side == 0) return false;
    // All of the rectangle but its corners' squares is filled.
    if (!Contains(r, region)) return false;
    const int s = corners.side;
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of corner selects right, bit 1 bottom, so 0 to 3 run top-left, top-right,
        // bottom-left, bottom-right.
        const SDL_Rect square{corner & 1 ? r.x + r.w - s : r.x, corner >> 1 ? r.y + r.h - s : r.y,
                              s, s};
        if (SDL_HasIntersection(&square, &region)) return false;
    }
    return true;
}

// Tries the cheapest way first: a plain fill, then strips with copied corners, then a cached
// texture of the whole shape. Geometry is the fallback for shapes without a box, oversized ones
// and failed textures.
void SdlRenderer::DrawShape(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    const SDL_Color color = ToSdl(command.color);
    const std::optional<Upright> box = UprightBox(command, screen);
    if (box && command.shape == ShapeKind::Rectangle) {
        Fill(box->rect, color);
        return;
    }
    if (box && box->rect.w > 0 && box->rect.h > 0) {
        if (const Corners corners = CornersOf(command, *box); corners.side > 0) {
            DrawCorneredRectangle(*box, corners, color);
            return;
        }
        const SDL_Rect& rect = box->rect;
        // The limit depends on how the texture would be made. A hexagon ring is not rasterised, so
        // it is cached only up to 512 pixels a side, while a rounded rectangle ring may reach
        // 4096.
        const int most =
            Rasterizes(command.shape, rect.w, rect.h) ? MaxRasterisedSide : MaxShapeTextureSide;
        if (rect.w <= most && rect.h <= most) {
            // Radius and thickness to a quarter of a pixel: finer makes no visible difference.
            auto quarters = [&](float units) { return std::lround(units * box->scale * 4.0f); };
            // Unlike sprites and text, a shape's alpha is part of its key and baked into its
            // texture, so the copy below uses 255; applying the alpha again would fade it twice.
            const Uint32 argb = (static_cast<Uint32>(color.a) << 24) | Packed(color);
            const TextureCache::Entry& entry =
                shapes_.Get({ShapeName(command.shape, quarters(command.cornerRadius),
                                       quarters(command.thickness)),
                             rect.w, rect.h, argb});
            if (!entry.Failed()) {
                CopyPieces(entry, rect, 255);
                return;
            }
        }
    }
    // Shapes carry no texture, so pending textured triangles have to go out before these are
    // added.
    Use(nullptr);
    batch_.AddShape(screen, command.size, command.shape, command.cornerRadius, command.thickness,
                    color);
}

// The texture is just the four corners pushed together, 2s by 2s, so rectangles of different sizes
// share it as long as radius and colour match.
void SdlRenderer::DrawCorneredRectangle(const Upright& box, const Corners& corners,
                                        SDL_Color color) {
    const int s = corners.side;
    const SDL_Rect& r = box.rect;
    const Uint32 argb = (static_cast<Uint32>(color.a) << 24) | Packed(color);
    const TextureCache::Entry& entry = shapes_.Get(
        {ShapeName(ShapeKind::RoundedRectangle, corners.radiusQuarters, 0), 2 * s, 2 * s, argb});
    Flush();
    // Three strips that do not overlap: the middle at full width, then top and bottom between the
    // corners. Any overlap would show as a darker or denser band in a translucent colour, since it
    // would be blended twice.
    Fill({r.x, r.y + s, r.w, r.h - 2 * s}, color);
    Fill({r.x + s, r.y, r.w - 2 * s, s}, color);
    Fill({r.x + s, r.y + r.h - s, r.w - 2 * s, s}, color);
    if (entry.Failed()) return;
    for (int corner = 0; corner < 4; ++corner) {
        const int right = corner & 1, bottom = corner >> 1;
        // Each corner takes its quadrant of the texture: with s at 16, the bottom-right one is
        // read from (16, 16).
        const SDL_Rect from{right * s, bottom * s, s, s};
        const SDL_Rect to{right ? r.x + r.w - s : r.x, bottom ? r.y + r.h - s : r.y, s, s};
        // Corner squares hold feathered arc pixels and empty ones, so they are blended even when
        // the colour is solid.
        CopyPart(entry, from, to, 255, false);
    }
}

// Builds what the shapes_ cache asks for, by rasterising where RasterizeShape can and otherwise by
// drawing geometry into a target texture. The second way changes the renderer's state in the
// middle of a frame, so it sends pending work first and puts the render target back afterwards.
TextureCache::Made SdlRenderer::MakeShape(const TextureCache::Key& key) {
    int kind = 0, radius = 0, thickness = 0;
    std::sscanf(key.name.c_str(), "%d %d %d", &kind, &radius, &thickness);
    const ShapeKind shape = static_cast<ShapeKind>(kind);
    const SDL_Color color{static_cast<Uint8>(key.color >> 16), static_cast<Uint8>(key.color >> 8),
                          static_cast<Uint8>(key.color), static_cast<Uint8>(key.color >> 24)};
    const float r = static_cast<float>(radius) / 4.0f, t = static_cast<float>(thickness) / 4.0f;
    // A ring's hole and a disc's middle: left out, and copied without blending.
    const bool cut = retained_ && shape != ShapeKind::RoundedRectangle;
    if (SurfacePtr picture =
            RasterizeShape(shape, key.width, key.height, r, t, color, textureFormat_))
        return TextureFromSurface(Producing(), textureFormat_, std::move(picture), cut);

    TexturePtr texture(SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET,
                                         key.width, key.height));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // What waits belongs to the picture being drawn, before this shape.
    Use(nullptr);
    // Use sends the batch only when the texture changes. Untextured triangles may already be
    // waiting, and without this they would land in the new texture.
    Flush();
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return {};
    // Cleared to the shape's own colour, transparent: blending the rim onto it then leaves the
    // colour as it is and the rim's coverage as the alpha, which a copy blends as the rim
    // would have been blended.
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 0);
    SDL_RenderClear(renderer_);
    const float w = static_cast<float>(key.width), h = static_cast<float>(key.height);
    // Corners follow the order used elsewhere, lower-left, upper-left, upper-right, lower-right,
    // with y down, so the first is (0, h).
    batch_.AddShape({Point2{0, h}, Point2{0, 0}, Point2{w, 0}, Point2{w, h}}, {w, h}, shape, r, t,
                    color);
    // The triangles must be sent while the texture is still the render target; left pending, they
    // would be drawn into the frame.
    Flush();
    TextureCache::Made made;
    if (retained_) {
        // The picture is what a software renderer copies from.
        SurfacePtr pixels(
            SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, textureFormat_));
        // Reads from the current render target, so it has to happen before the old target is
        // restored below.
        if (pixels && SDL_RenderReadPixels(renderer_, nullptr, textureFormat_, pixels->pixels,
                                           pixels->pitch) == 0)
            made = TextureFromSurface(nullptr, textureFormat_, std::move(pixels), cut);
    } else {
        made.texture = std::move(texture);
    }
    SDL_SetRenderTarget(renderer_, target);
    return made;
}

void SdlRenderer::DrawSprite(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    // Size is measured along the quad's edges, so a turned sprite is rasterised at its unturned
    // size and the triangles do the turning.
    int width = static_cast<int>(std::lround((screen[3] - screen[0]).Length()));
    int height = static_cast<int>(std::lround((screen[1] - screen[0]).Length()));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;
    SDL_Color color = ToSdl(command.color);
    if (color.a == 0) return;
    // The key's alpha is fixed at 0xff and the real one goes to DrawTexture, so fading a sprite
    // does not make a new texture at every step.
    const TextureCache::Entry& entry =
        sprites_.Get({command.sprite, width, height, 0xff000000 | Packed(color)});
    if (entry.Failed()) return;
    std::array<Point2, 4> quad = screen;
    SnapToPixels(quad);
    DrawTexture(entry, quad, color.a);
}

void SdlRenderer::DrawText(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    int pixelSize = TextPixelSize(command, screen);
    if (pixelSize <= 0) return;
    const SDL_Color textColor = ToSdl(command.color);
    if (textColor.a == 0) return;
    Point2 up = screen[1] - screen[0];
    Point2 across = screen[3] - screen[0];
    float rectHeight = up.Length(), rectWidth = across.Length();
    const Uint32 color = 0xff000000 | Packed(textColor);
    // The text's width is known only once it has been rendered, so it is first made at the wanted
    // size and measured. A pointer is used because the entry may be replaced by the fitted one
    // below.
    const TextureCache::Entry* found = &text_.Get({command.text, pixelSize, 0, color});
    if (found->Failed()) return;
    if (const int fitted = FittedPixelSize(pixelSize, found->width, rectWidth);
        fitted != pixelSize) {
        found = &text_.Get({command.text, fitted, 0, color});
        if (found->Failed()) return;
    }
    const TextureCache::Entry& entry = *found;

    // Unit vectors along and up the text's box. Placement is worked out in these directions, so
    // turned text is aligned like upright text.
    Point2 ex = across / rectWidth, ey = up / rectHeight;
    float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    // In a box 100 wide, text 60 wide starts at 0, 40 or 20 for left, right and centre. Text still
    // wider than the box gets a negative offset, -10 for a centred 120, and overhangs both sides
    // equally.
    float left = command.align == TextAlign::Left    ? 0.0f
                 : command.align == TextAlign::Right ? rectWidth - w
                                                     : (rectWidth - w) / 2.0f;
    float bottom = (rectHeight - h) / 2.0f;
    Point2 origin = screen[0] + ex * left + ey * bottom;
    std::array<Point2, 4> quad = {origin, origin + ey * h, origin + ey * h + ex * w,
                                  origin + ex * w};
    SnapToPixels(quad);
    DrawTexture(entry, quad, textColor.a);
}

void SdlRenderer::DrawTexture(const TextureCache::Entry& entry, const std::array<Point2, 4>& quad,
                              Uint8 alpha) {
    // Upright quads (nearly all of them) go through the plain copy: SDL 2.26's software
    // triangle path crashes on large textured quads, a full-screen background among them.
    if (!IsUpright(quad)) {
        // An entry that holds only pixels gets a texture the first time it is drawn turned; it is
        // stored in the entry, so later turned draws reuse it.
        if (!entry.texture) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, entry.pixels.get()));
            if (!entry.texture) return;
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        }
        Use(entry.texture.get());
        // White vertices leave the texture's colours alone, and their alpha fades the whole quad.
        batch_.AddTexturedQuad(quad, {255, 255, 255, alpha});
        return;
    }
    // At the texture's own size: it was made at the size it is drawn, and a copy that
    // stretches by a pixel would take the renderer's slow scaling path.
    const SDL_Rect target{static_cast<int>(std::lround(quad[1].x)),
                          static_cast<int>(std::lround(quad[1].y)), entry.width, entry.height};
    CopyPieces(entry, target, alpha);
}

void SdlRenderer::CopyPieces(const TextureCache::Entry& entry, const SDL_Rect& target,
                             Uint8 alpha) {
    // An entry that was not cut into pieces is copied whole and blended, as nothing is known about
    // opaque parts.
    if (entry.pieces.empty()) {
        CopyPart(entry, {0, 0, entry.width, entry.height}, target, alpha, false);
        return;
    }
    for (const TexturePiece& piece : entry.pieces) {
        const SDL_Rect to{target.x + piece.rect.x, target.y + piece.rect.y, piece.rect.w,
                          piece.rect.h};
        // Pieces outside the clip are dropped here, which saves their flush and draw call.
        if (SDL_HasIntersection(&to, &clip_)) CopyPart(entry, piece.rect, to, alpha, piece.opaque);
    }
}

void SdlRenderer::CopyPart(const TextureCache::Entry& entry, const SDL_Rect& from,
                           const SDL_Rect& to, Uint8 alpha, bool opaque) {
    // An opaque piece still has to be blended once the command fades it, so both conditions are
    // needed.
    const bool unblended = opaque && alpha == 255;
    Flush();
    if (entry.pixels && screen_) {
        // Straight into the window's pixels, after what the renderer still has to draw.
        SDL_RenderFlush(renderer_);
        // The renderer's clip does not apply to direct writes, so clip_ is passed along.
        BlitPixels(*entry.pixels, from, *screen_, to.x, to.y, clip_, alpha, opaque);
    } else {
        SDL_Texture* texture = entry.texture.get();
        // Alpha and blend mode stay with the texture between copies, so both are set each time to
        // override the last copy's values.
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_SetTextureBlendMode(texture, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, texture, &from, &to);
    }
    Count(to, !unblended);
}

// Empty rectangles and fully transparent colours return before the flush, so they neither split
// the batch nor count as draw calls.
void SdlRenderer::Fill(const SDL_Rect& rect, SDL_Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    Flush();
    if (screen_) {
        SDL_RenderFlush(renderer_);
        FillPixels(*screen_, rect, clip_, color);
        Count(rect, color.a != 255);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
    Count(rect, color.a != 255);
}

// Call it before adding to the batch: one batch is sent with one texture, null standing for none.
// An unchanged texture lets the batch keep growing.
void SdlRenderer::Use(SDL_Texture* texture) {
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
}

void SdlRenderer::ClipTo(const SDL_Rect& rect) {
    if (SDL_RectEquals(&rect, &clip_)) return;
    // Pending triangles were added under the old clip and must be sent before it changes.
    Flush();
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = rect;
}

// The draw call counts even when the clip leaves nothing of the rectangle; pixels count only
// inside the clip.
void SdlRenderer::Count(const SDL_Rect& rect, bool blended) {
    ++work_.drawCalls;
    SDL_Rect written{};
    if (!SDL_IntersectRect(&rect, &clip_, &written)) return;
    long long pixels = static_cast<long long>(written.w) * written.h;
    (blended ? work_.blendedPixels : work_.opaquePixels) += pixels;
}

void SdlRenderer::Flush() {
    if (batch_.Empty()) return;
    const std::vector<SDL_Vertex>& vertices = batch_.Vertices();
    auto send = [&](const std::vector<int>& indices, SDL_BlendMode blend) {
        if (indices.empty()) return;
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++work_.drawCalls;
        double area = 0.0;
        // Half the cross product of two edges is a triangle's area: (0,0), (10,0), (0,4) gives 40
        // / 2 = 20. Unlike Count, this does not subtract what the clip cuts off, so the totals are
        // estimates for geometry.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            SDL_FPoint a = vertices[static_cast<size_t>(indices[i])].position;
            SDL_FPoint b = vertices[static_cast<size_t>(indices[i + 1])].position;
            SDL_FPoint c = vertices[static_cast<size_t>(indices[i + 2])].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
        (blend == SDL_BLENDMODE_NONE ? work_.opaquePixels : work_.blendedPixels) +=
            std::llround(area);
    };
    // Runs go out in the order they were collected, which keeps later shapes above earlier ones.
    // Within a run, the solid triangles are sent before the blended ones.
    for (const GeometryBatch::Run& run : batch_.Runs()) {
        send(run.solid, SDL_BLENDMODE_NONE);
        send(run.blended, SDL_BLENDMODE_BLEND);
    }
    batch_.Clear();
}

}  // namespace quorvel
