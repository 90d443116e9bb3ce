/*
 * Makes its pictures as textures in the constructor, so that a frame only has to copy them.
 * Positions and sizes are in units of a 1080 by 1920 screen, scaled to the window. FirstFrame puts
 * down the whole screen, and Frame then repairs only the rectangles round the moving dice, so
 * FirstFrame has to come first and the frame numbers have to rise one at a time from 1. Both start
 * the work counts afresh, and Copy adds to them.
 */
#include "BareScene.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backends/desktop/FontLocator.h"
#include "backends/sdl/AssetsFolder.h"

namespace quorvel {

namespace {

// They fill the 5 by 5 board row by row and leave its last cell free: die 23 stands in column 3 of
// row 4, both counted from 0.
constexpr int Dice = 24;
// The dice that move in every frame after the first: as many as make the game's median frame's
// work (its dice chain at 1080 x 1920: 0.32 million pixels written, 0.19 million of them
// blended).
constexpr int Moving = 3;

// Rasterizes the SVG at exactly w by h, so later copies need no scaling. The stream reads straight
// from the string's memory, which has to live until the surface is made, and the loader leaves
// closing it to the caller.
SDL_Texture* SvgTexture(SDL_Renderer* renderer, const std::string& svg, int w, int h) {
    SDL_RWops* data = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(data, w, h);
    SDL_RWclose(data);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* SpriteTexture(SDL_Renderer* renderer, const std::string& name, int w, int h) {
    // Found as the game finds its data.
    static const std::filesystem::path sprites = FindAssetsFolder("").folder / "sprites";
    std::ifstream file(sprites / (name + ".svg"));
    std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return SvgTexture(renderer, svg, w, h);
}

SDL_Texture* RoundedBox(SDL_Renderer* renderer, int w, int h, int radius, const char* fill,
                        double opacity = 1.0) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\" rx=\"" + std::to_string(radius) +
                      "\" fill=\"" + fill + "\" fill-opacity=\"" + std::to_string(opacity) +
                      "\"/></svg>";
    return SvgTexture(renderer, svg, w, h);
}

SDL_Texture* Label(SDL_Renderer* renderer, TTF_Font* font, const char* text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, {245, 242, 235, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Draws at the texture's own size into whichever target is set, and leaves the work counts alone:
// it serves to build the still picture, which is no part of a frame.
void Place(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect target{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

}  // namespace

BareScene::BareScene(int width, int height)
    : width_(width), height_(height), scale_(std::min(width / 1080.0, height / 1920.0)) {
    // Rounds halves away from zero: in a 540 by 960 window the scale is 0.5, so 52 units give 26
    // pixels and 7 units give 4.
    auto px = [this](double units) { return static_cast<int>(std::lround(units * scale_)); };
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    TTF_Init();
    window_ = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    font_ = TTF_OpenFont(FindBoldSansFont(FontCacheFile()).c_str(), px(52));
    // still_ is null at this point, so Ok() reports the failure; the destructor checks the font,
    // renderer and window before it closes them.
    if (!renderer_ || !font_) return;

    // The still parts, once.
    still_ = Keep(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    width, height));
    // Copies of the still picture have to replace what is under them, since that is how Frame
    // wipes a die from its old place.
    SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, still_);
    SDL_SetRenderDrawColor(renderer_, 28, 33, 51, 255);
    SDL_RenderClear(renderer_);
    SDL_Texture* pattern = Keep(SpriteTexture(renderer_, "bg_pattern", px(360), px(384)));
    for (int y = 0; y < height; y += px(384))
        for (int x = 0; x < width; x += px(360)) Place(renderer_, pattern, x, y);
    boardX_ = px(80);
    boardY_ = height - px(1440);
    Place(renderer_, Keep(RoundedBox(renderer_, px(920), px(920), px(40), "#262e45")), boardX_,
          boardY_);
    SDL_Texture* cell = Keep(RoundedBox(renderer_, px(160), px(160), px(30), "#333d59"));
    // Cells of 160 units stand 176 apart with a margin of 28: the last ends at 28 + 4 * 176 + 160
    // = 892, which leaves the same 28 to the board's edge at 920.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            Place(renderer_, cell, boardX_ + px(28 + 176 * x), boardY_ + px(28 + 176 * y));
    // Back to the window, or FirstFrame would draw into the still picture itself.
    SDL_SetRenderTarget(renderer_, nullptr);

    shadow_ = Keep(RoundedBox(renderer_, px(160), px(160), px(30), "#000000", 0.28));
    // Four bodies and six faces are dealt out by the die's number, so a pairing comes round again
    // after 12 dice.
    for (const char* c : {"#7d54e0", "#0f6b6b", "#f5a133", "#cf3b40"})
        bodies_.push_back(Keep(RoundedBox(renderer_, px(160), px(160), px(30), c)));
    for (int n = 1; n <= 6; ++n)
        faces_.push_back(
            Keep(SpriteTexture(renderer_, "dice" + std::to_string(n), px(132), px(132))));
    button_ = Keep(RoundedBox(renderer_, px(116), px(116), px(58), "#262e45"));
    for (const char* name : {"sound_on", "pause", "restart", "coin", "arrow_left", "arrow_right"})
        icons_.push_back(Keep(SpriteTexture(renderer_, name, px(64), px(64))));
    for (const char* text : {"SCORE", "BEST", "12", "40", "Dice Merge", "25"})
        labels_.push_back(Keep(Label(renderer_, font_, text)));
}

BareScene::~BareScene() {
    // The textures go before the renderer, because destroying a renderer frees its textures too.
    for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
    if (font_) TTF_CloseFont(font_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Hands the texture to textures_, which the destructor empties; the other members that point to it
// do not own it.
SDL_Texture* BareScene::Keep(SDL_Texture* texture) {
    textures_.push_back(texture);
    return texture;
}

SDL_Rect BareScene::DieRect(int i, int frame) const {
    auto px = [this](double units) { return static_cast<int>(std::lround(units * scale_)); };
    const int x = boardX_ + px(28 + 176 * (i % 5) + 12 * std::sin(0.05 * frame + i));
    const int y = boardY_ + px(28 + 176 * (i / 5) + 12 * std::cos(0.05 * frame + i));
    return {x, y, px(160), px(167)};
}

// Copies without scaling and counts the pixels that land inside `within`. The caller passes the
// rectangle it has set as the clip, or the whole screen, so that the count matches what is drawn.
void BareScene::Copy(SDL_Texture* texture, const SDL_Rect* from, int x, int y,
                     const SDL_Rect& within, bool blended) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect target{x, y, from ? from->w : w, from ? from->h : h};
    SDL_RenderCopy(renderer_, texture, from, &target);
    SDL_Rect written{};
    if (SDL_IntersectRect(&target, &within, &written)) {
        work_.written += static_cast<long long>(written.w) * written.h;
        if (blended) work_.blended += static_cast<long long>(written.w) * written.h;
    }
    ++work_.calls;
}

void BareScene::DrawDie(int i, int frame, const SDL_Rect& within) {
    auto px = [this](double units) { return static_cast<int>(std::lround(units * scale_)); };
    const SDL_Rect die = DieRect(i, frame);
    const size_t n = static_cast<size_t>(i);
    Copy(shadow_, nullptr, die.x, die.y + px(7), within, true);
    Copy(bodies_[n % bodies_.size()], nullptr, die.x, die.y, within, true);
    // The inset of 14 centres the face on the body: (160 - 132) / 2.
    Copy(faces_[n % faces_.size()], nullptr, die.x + px(14), die.y + px(14), within, true);
}

void BareScene::FirstFrame() {
    auto px = [this](double units) { return static_cast<int>(std::lround(units * scale_)); };
    work_ = {};
    const SDL_Rect screen{0, 0, width_, height_};
    Copy(still_, nullptr, 0, 0, screen, false);
    for (int i = 0; i < Dice; ++i) DrawDie(i, 0, screen);
    for (size_t i = 0; i < icons_.size(); ++i) {
        // Six buttons 170 units apart end at 30 + 5 * 170 + 116 = 996, within the 1080 of the
        // layout. The icon's inset of 26 is (116 - 64) / 2.
        int x = px(30 + 170 * static_cast<double>(i)), y = px(150);
        Copy(button_, nullptr, x, y, screen, true);
        Copy(icons_[i], nullptr, x + px(26), y + px(26), screen, true);
    }
    for (size_t i = 0; i < labels_.size(); ++i)
        Copy(labels_[i], nullptr, px(100 + 150 * static_cast<double>(i)), px(330), screen, true);
    SDL_RenderPresent(renderer_);
}

void BareScene::Frame(int frame) {
    work_ = {};
    std::vector<SDL_Rect> drawn;
    for (int i = 0; i < Moving; ++i) {
        // Where it was and where it is: the still picture, and the die over it.
        const SDL_Rect was = DieRect(i, frame - 1), is = DieRect(i, frame);
        SDL_Rect region{};
        SDL_UnionRect(&was, &is, &region);
        SDL_RenderSetClipRect(renderer_, &region);
        // The still picture is as large as the window, so the same rectangle serves as source and
        // as place.
        Copy(still_, &region, region.x, region.y, region, false);
        DrawDie(i, frame, region);
        drawn.push_back(region);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The renderer queues its draws; they have to reach the window's surface before its rectangles
    // are shown. SDL_RenderPresent would show the whole window instead.
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, drawn.data(), static_cast<int>(drawn.size()));
}

}  // namespace quorvel
