// quorvel-bare-sdl: the plain SDL program as a program of its own, so that its start can be set
// beside the game's: in a window where there is a display (as the game), on SDL's dummy driver
// otherwise. Prints the time from main() to its first presented frame, as the game does with
// QUORVEL_TIMING. Usage: quorvel-bare-sdl [WIDTH HEIGHT]

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bare/BareScene.h"

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    int width = argc > 2 ? std::atoi(argv[1]) : 540, height = argc > 2 ? std::atoi(argv[2]) : 960;
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    quorvel::BareScene scene(width, height);
    if (!scene.Ok()) {
        std::fprintf(stderr, "quorvel-bare-sdl: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    scene.FirstFrame();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    std::printf("first frame presented after %.3f ms\n", ms);
    return 0;
}
