#include "backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(ColorRgba c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

bool AxisAligned(const std::array<Point2, 4>& q) {
    return std::abs(q[0].x - q[1].x) < 1e-3f && std::abs(q[1].y - q[2].y) < 1e-3f;
}

// Neither turned nor mirrored: screen corners lower-left, upper-left, upper-right, lower-right.
bool Upright(const std::array<Point2, 4>& q) {
    return AxisAligned(q) && q[1].y < q[0].y && q[3].x > q[0].x;
}

// The texture's own pixels land on whole screen pixels when nothing turns the quad, which
// keeps text sharp.
void SnapToPixels(std::array<Point2, 4>& q) {
    if (!AxisAligned(q)) return;
    Point2 shift{std::round(q[1].x) - q[1].x, std::round(q[1].y) - q[1].y};
    for (Point2& p : q) p = p + shift;
}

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
    tint &= 0xffffff;
    if (!surface || tint == 0xffffff) return surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) return nullptr;
    }
    const Uint32 mod[3] = {tint >> 16, (tint >> 8) & 0xff, tint & 0xff};
    for (int y = 0; y < surface->h; ++y) {
        Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += 4) {
            for (int c = 0; c < 3; ++c) p[c] = static_cast<Uint8>(p[c] * mod[c] / 255);
        }
    }
    return surface;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SpriteLibrary& sprites, TTF_Font* font,
                         Uint32 outputFormat)
    : renderer_(renderer),
      font_(font),
      outputFormat_(outputFormat),
      textureFormat_(WithAlpha(outputFormat)),
      text_(TextBudgetBytes,
            [this](const TextureCache::Key& key) {
                TTF_SetFontSize(font_, key.width);
                SDL_Color color{static_cast<Uint8>(key.color >> 16),
                                static_cast<Uint8>(key.color >> 8), static_cast<Uint8>(key.color),
                                255};
                return TextureFromSurface(
                    renderer_, textureFormat_,
                    SurfacePtr(TTF_RenderUTF8_Blended(font_, key.name.c_str(), color)));
            }),
      sprites_(SpriteBudgetBytes,
               [this, &sprites](const TextureCache::Key& key) {
                   return TextureFromSurface(
                       renderer_, textureFormat_,
                       Tinted(sprites.Rasterize(key.name, key.width, key.height), key.color));
               }),
      shapes_(ShapeBudgetBytes, [this](const TextureCache::Key& key) { return MakeShape(key); }) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software") {
        batch_ = GeometryBatch(true);
    }
}

void SdlRenderer::Draw(const DrawList& list) {
    work_ = {};
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    targetRect_ = clipRect_ = {0, 0, width, height};
    size_t first = UseBackdrop(list, width, height);
    if (first > 0) {
        SDL_RenderCopy(renderer_, backdrop_.texture.get(), nullptr, nullptr);
        Count(targetRect_, false);
    } else {
        SDL_Color clear = ToSdl(list.clearColor);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
        Count(targetRect_, false);
    }
    DrawCommands(list.commands, first, list.commands.size(), height);
    Flush();
    text_.EndFrame();
    sprites_.EndFrame();
    shapes_.EndFrame();
    lastBackdropCommands_ = first;
    previous_ = list;
}

size_t SdlRenderer::UseBackdrop(const DrawList& list, int width, int height) {
    const std::vector<DrawCommand>& commands = list.commands;
    size_t stable = 0;
    if (previous_.clearColor == list.clearColor) {
        size_t most = std::min(commands.size(), previous_.commands.size());
        while (stable < most && commands[stable] == previous_.commands[stable]) ++stable;
    }
    const std::vector<DrawCommand>& shown = backdrop_.commands;
    bool fits = backdrop_.texture && backdrop_.width == width && backdrop_.height == height &&
                backdrop_.clearColor == list.clearColor && shown.size() <= commands.size() &&
                std::equal(shown.begin(), shown.end(), commands.begin());
    if (fits && stable <= shown.size()) return shown.size();
    // Nothing has stayed as it was: there is nothing worth keeping yet.
    if (stable == 0) return 0;

    if (!backdrop_.texture || backdrop_.width != width || backdrop_.height != height) {
        backdrop_ = {};
        backdrop_.texture.reset(
            SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET, width, height));
        if (!backdrop_.texture) return 0;
        // The backdrop is the bottom of the picture: copied, not blended.
        SDL_SetTextureBlendMode(backdrop_.texture.get(), SDL_BLENDMODE_NONE);
        backdrop_.width = width;
        backdrop_.height = height;
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_.texture.get()) != 0) {
        backdrop_ = {};
        return 0;
    }
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    Count(targetRect_, false);
    DrawCommands(commands, 0, stable, height);
    Flush();
    SDL_SetRenderTarget(renderer_, nullptr);
    backdrop_.clearColor = list.clearColor;
    backdrop_.commands.assign(commands.begin(), commands.begin() + static_cast<long>(stable));
    return stable;
}

void SdlRenderer::DrawCommands(const std::vector<DrawCommand>& commands, size_t first, size_t last,
                               int height) {
    std::optional<ClipBox> clip;
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (size_t i = first; i < last; ++i) {
        const DrawCommand& command = commands[i];
        if (command.color.a <= 0.0f) continue;
        if (command.clip != clip) {
            Flush();
            clip = command.clip;
            SetClip(clip, height);
        }
        std::array<Point2, 4> screen;
        for (int c = 0; c < 4; ++c) {
            screen[c] = {command.corners[c].x, static_cast<float>(height) - command.corners[c].y};
        }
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
    if (clip) {
        Flush();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::DrawShape(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    SDL_Color color = ToSdl(command.color);
    float width = (screen[3] - screen[0]).Length(), height = (screen[1] - screen[0]).Length();
    bool upright = Upright(screen) && command.size.x > 0.0f && command.size.y > 0.0f;
    // Each edge rounded to whole pixels, as the geometry's corners would be.
    int left = static_cast<int>(std::lround(screen[1].x));
    int top = static_cast<int>(std::lround(screen[1].y));
    SDL_Rect rect{left, top, static_cast<int>(std::lround(screen[3].x)) - left,
                  static_cast<int>(std::lround(screen[3].y)) - top};
    if (upright && command.shape == ShapeKind::Rectangle) {
        Flush();
        SDL_SetRenderDrawBlendMode(renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &rect);
        Count(rect, color.a != 255);
        return;
    }
    float scale = width / command.size.x;
    bool uniform = std::abs(height / command.size.y - scale) <= 0.01f * scale;
    if (upright && uniform && rect.w > 0 && rect.h > 0 && rect.w <= MaxShapeTextureSide &&
        rect.h <= MaxShapeTextureSide) {
        // Radius and thickness to a quarter of a pixel: finer makes no visible difference.
        auto quarters = [scale](float units) {
            return std::to_string(std::lround(units * scale * 4.0f));
        };
        std::string name = std::to_string(static_cast<int>(command.shape)) + " " +
                           quarters(command.cornerRadius) + " " + quarters(command.thickness);
        Uint32 argb = (static_cast<Uint32>(color.a) << 24) | Packed(color);
        const TextureCache::Entry& entry = shapes_.Get({name, rect.w, rect.h, argb});
        if (entry.texture) {
            Flush();
            SDL_SetTextureAlphaMod(entry.texture.get(), 255);
            SDL_RenderCopy(renderer_, entry.texture.get(), nullptr, &rect);
            Count(rect, true);
            return;
        }
    }
    Use(nullptr);
    batch_.AddShape(screen, command.size, command.shape, command.cornerRadius, command.thickness,
                    color);
}

TexturePtr SdlRenderer::MakeShape(const TextureCache::Key& key) {
    TexturePtr texture(SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_TARGET,
                                         key.width, key.height));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // What waits belongs to the picture being drawn, before this shape.
    Use(nullptr);
    Flush();
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
    SDL_Color color{static_cast<Uint8>(key.color >> 16), static_cast<Uint8>(key.color >> 8),
                    static_cast<Uint8>(key.color), static_cast<Uint8>(key.color >> 24)};
    // Cleared to the shape's own colour, transparent: blending the rim onto it then leaves the
    // colour as it is and the rim's coverage as the alpha, which a copy blends as the rim
    // would have been blended.
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 0);
    SDL_RenderClear(renderer_);
    int kind = 0, radius = 0, thickness = 0;
    std::sscanf(key.name.c_str(), "%d %d %d", &kind, &radius, &thickness);
    float w = static_cast<float>(key.width), h = static_cast<float>(key.height);
    batch_.AddShape({Point2{0, h}, Point2{0, 0}, Point2{w, 0}, Point2{w, h}}, {w, h},
                    static_cast<ShapeKind>(kind), static_cast<float>(radius) / 4.0f,
                    static_cast<float>(thickness) / 4.0f, color);
    Flush();
    SDL_SetRenderTarget(renderer_, target);
    return texture;
}

void SdlRenderer::DrawSprite(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    int width = static_cast<int>(std::lround((screen[3] - screen[0]).Length()));
    int height = static_cast<int>(std::lround((screen[1] - screen[0]).Length()));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return;
    SDL_Color color = ToSdl(command.color);
    const TextureCache::Entry& entry =
        sprites_.Get({command.sprite, width, height, 0xff000000 | Packed(color)});
    if (!entry.texture) return;
    std::array<Point2, 4> quad = screen;
    SnapToPixels(quad);
    DrawTexture(entry, quad, color.a);
}

void SdlRenderer::DrawText(const DrawCommand& command, const std::array<Point2, 4>& screen) {
    if (command.text.empty() || command.size.y <= 0.0f) return;
    Point2 up = screen[1] - screen[0];
    Point2 across = screen[3] - screen[0];
    float rectHeight = up.Length(), rectWidth = across.Length();
    if (rectHeight <= 0.0f || rectWidth <= 0.0f) return;
    int pixelSize = static_cast<int>(std::lround(command.fontSize * rectHeight / command.size.y));
    if (pixelSize <= 0 || pixelSize > 1024) return;
    const Uint32 color = 0xff000000 | Packed(ToSdl(command.color));
    const TextureCache::Entry* found = &text_.Get({command.text, pixelSize, 0, color});
    if (!found->texture) return;
    // A text never runs past its rectangle: a long one (a big score, a count of coins) is set
    // smaller until it fits.
    if (static_cast<float>(found->width) > rectWidth) {
        pixelSize = std::max(1, static_cast<int>(static_cast<float>(pixelSize) * rectWidth /
                                                 static_cast<float>(found->width)));
        found = &text_.Get({command.text, pixelSize, 0, color});
        if (!found->texture) return;
    }
    const TextureCache::Entry& entry = *found;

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
    DrawTexture(entry, quad, ToSdl(command.color).a);
}

void SdlRenderer::DrawTexture(const TextureCache::Entry& entry, const std::array<Point2, 4>& quad,
                              Uint8 alpha) {
    SDL_Texture* texture = entry.texture.get();
    // Upright quads (nearly all of them) go through the plain copy: SDL 2.26's software
    // triangle path crashes on large textured quads, a full-screen background among them.
    if (!Upright(quad)) {
        Use(texture);
        batch_.AddTexturedQuad(quad, {255, 255, 255, alpha});
        return;
    }
    Flush();
    SDL_SetTextureAlphaMod(texture, alpha);
    // At the texture's own size: it was made at the size it is drawn, and a copy that
    // stretches by a pixel would take the renderer's slow scaling path.
    SDL_Rect target{static_cast<int>(std::lround(quad[1].x)),
                    static_cast<int>(std::lround(quad[1].y)), entry.width, entry.height};
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
    Count(target, true);
}

void SdlRenderer::Use(SDL_Texture* texture) {
    if (texture != batchTexture_) Flush();
    batchTexture_ = texture;
}

void SdlRenderer::SetClip(const std::optional<ClipBox>& clip, int height) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipRect_ = targetRect_;
        return;
    }
    // Whole pixels that the box touches; SDL's rows run downward.
    const int left = static_cast<int>(std::floor(clip->min.x));
    const int right = static_cast<int>(std::ceil(clip->max.x));
    const int top = height - static_cast<int>(std::ceil(clip->max.y));
    const int bottom = height - static_cast<int>(std::floor(clip->min.y));
    const SDL_Rect rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    SDL_RenderSetClipRect(renderer_, &rect);
    SDL_IntersectRect(&rect, &targetRect_, &clipRect_);
}

void SdlRenderer::Count(const SDL_Rect& rect, bool blended) {
    ++work_.drawCalls;
    SDL_Rect written{};
    if (!SDL_IntersectRect(&rect, &clipRect_, &written)) return;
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
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            SDL_FPoint a = vertices[static_cast<size_t>(indices[i])].position;
            SDL_FPoint b = vertices[static_cast<size_t>(indices[i + 1])].position;
            SDL_FPoint c = vertices[static_cast<size_t>(indices[i + 2])].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
        (blend == SDL_BLENDMODE_NONE ? work_.opaquePixels : work_.blendedPixels) +=
            std::llround(area);
    };
    for (const GeometryBatch::Run& run : batch_.Runs()) {
        send(run.solid, SDL_BLENDMODE_NONE);
        send(run.blended, SDL_BLENDMODE_BLEND);
    }
    batch_.Clear();
}

}  // namespace quorvel
