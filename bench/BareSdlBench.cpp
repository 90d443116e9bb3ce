// The yardstick for the game's frames: a plain SDL program, as one would write it by hand with
// the same libraries, drawing a comparable screen through the same software renderer on the
// dummy driver. Its still parts (the background pattern, the board and its cells) are drawn
// once into a texture; each frame copies that, then 24 dice (shadow, body, face) that all move,
// the bar's buttons, icons and labels, and presents.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/desktop/FontLocator.h"

namespace quorvel {
namespace {

const std::string Sprites = std::string(QUORVEL_SOURCE_DIR) + "/assets/sprites/";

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
    std::ifstream file(Sprites + name + ".svg");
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

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect target{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_BareSdlScene(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const double s = std::min(width / 1080.0, height / 1920.0);
    auto px = [s](double units) { return static_cast<int>(std::lround(units * s)); };
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(FindBoldSansFont().c_str(), px(52));
    std::vector<SDL_Texture*> textures;
    auto keep = [&](SDL_Texture* t) {
        textures.push_back(t);
        return t;
    };

    // The still parts, once.
    SDL_Texture* still = keep(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_SetRenderTarget(renderer, still);
    SDL_SetRenderDrawColor(renderer, 28, 33, 51, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* pattern = keep(SpriteTexture(renderer, "bg_pattern", px(360), px(384)));
    for (int y = 0; y < height; y += px(384))
        for (int x = 0; x < width; x += px(360)) Copy(renderer, pattern, x, y);
    const int boardX = px(80), boardY = height - px(1440);
    Copy(renderer, keep(RoundedBox(renderer, px(920), px(920), px(40), "#262e45")), boardX, boardY);
    SDL_Texture* cell = keep(RoundedBox(renderer, px(160), px(160), px(30), "#333d59"));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            Copy(renderer, cell, boardX + px(28 + 176 * x), boardY + px(28 + 176 * y));
    SDL_SetRenderTarget(renderer, nullptr);

    SDL_Texture* shadow = keep(RoundedBox(renderer, px(160), px(160), px(30), "#000000", 0.28));
    const char* colours[] = {"#7d54e0", "#0f6b6b", "#f5a133", "#cf3b40"};
    std::vector<SDL_Texture*> bodies, faces;
    for (const char* c : colours)
        bodies.push_back(keep(RoundedBox(renderer, px(160), px(160), px(30), c)));
    for (int n = 1; n <= 6; ++n)
        faces.push_back(
            keep(SpriteTexture(renderer, "dice" + std::to_string(n), px(132), px(132))));
    SDL_Texture* button = keep(RoundedBox(renderer, px(116), px(116), px(58), "#262e45"));
    std::vector<SDL_Texture*> icons;
    for (const char* name : {"sound_on", "pause", "restart", "coin", "arrow_left", "arrow_right"})
        icons.push_back(keep(SpriteTexture(renderer, name, px(64), px(64))));
    std::vector<SDL_Texture*> labels;
    for (const char* text : {"SCORE", "BEST", "12", "40", "Dice Merge", "25"})
        labels.push_back(keep(Label(renderer, font, text)));

    int frame = 0;
    for (auto _ : state) {
        double start = ThreadSeconds();
        SDL_SetTextureBlendMode(still, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, still, nullptr, nullptr);
        for (int i = 0; i < 24; ++i) {
            int x = boardX + px(28 + 176 * (i % 5) + 12 * std::sin(0.05 * frame + i));
            int y = boardY + px(28 + 176 * (i / 5) + 12 * std::cos(0.05 * frame + i));
            Copy(renderer, shadow, x, y + px(7));
            Copy(renderer, bodies[static_cast<size_t>(i) % bodies.size()], x, y);
            Copy(renderer, faces[static_cast<size_t>(i) % faces.size()], x + px(14), y + px(14));
        }
        for (size_t i = 0; i < icons.size(); ++i) {
            int x = px(30 + 170 * static_cast<double>(i)), y = px(150);
            Copy(renderer, button, x, y);
            Copy(renderer, icons[i], x + px(26), y + px(26));
        }
        for (size_t i = 0; i < labels.size(); ++i)
            Copy(renderer, labels[i], px(100 + 150 * static_cast<double>(i)), px(330));
        SDL_RenderPresent(renderer);
        state.SetIterationTime(ThreadSeconds() - start);
        ++frame;
    }

    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BareSdlScene)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorvel
