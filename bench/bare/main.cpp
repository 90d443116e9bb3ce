// quorvel-bare-sdl: the plain SDL program as a program of its own, so that its start can be set
// beside the game's. Prints the time from main() to its first presented frame, as the game does
// with QUORVEL_TIMING. Usage: quorvel-bare-sdl [WIDTH HEIGHT]

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bare/BareScene.h"

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    int width = argc > 2 ? std::atoi(argv[1]) : 540, height = argc > 2 ? std::atoi(argv[2]) : 960;
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    quorvel::BareScene scene(width, height);
    if (!scene.Ok()) {
        std::fprintf(stderr, "quorvel-bare-sdl: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    scene.Frame(0);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    std::printf("first frame presented after %.3f ms\n", ms);
    return 0;
}
