/*
 * Runs KeyFromSdl over one table of scancode, keycode and expected Key, where nullopt stands for a
 * key that must stay unmapped.
 */
#include "backends/sdl/SdlKeys.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym) {
    // Zeroed first, so no modifier is held and only the two arguments can sway the result.
    SDL_Keysym keysym{};
    keysym.scancode = scancode;
    keysym.sym = sym;
    return keysym;
}

TEST(SdlKeysTest, EveryKeyOfTheGameIsMappedAndOthersAreNot) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        std::optional<Key> key;
    };
    // Zero has rows of its own because SDL numbers its scancode after 9, on the top row and the
    // keypad alike: counted from SDL_SCANCODE_1, the 9 key is 8 and the 0 key is 9, not -1.
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, Key::A},
        {SDL_SCANCODE_W, SDLK_w, Key::W},
        {SDL_SCANCODE_Z, SDLK_z, Key::Z},
        // Letters by their label: on a French layout the key in Q's place types A.
        {SDL_SCANCODE_Q, SDLK_a, Key::A},
        {SDL_SCANCODE_1, SDLK_1, Key::Digit1},
        {SDL_SCANCODE_9, SDLK_9, Key::Digit9},
        {SDL_SCANCODE_0, SDLK_0, Key::Digit0},
        // Digits by their place: that layout's top row types '&' unshifted.
        {SDL_SCANCODE_1, SDLK_AMPERSAND, Key::Digit1},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, Key::Digit1},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, Key::Digit0},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, Key::Space},
        {SDL_SCANCODE_TAB, SDLK_TAB, Key::Tab},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, Key::PageDown},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, Key::Right},
        {SDL_SCANCODE_UP, SDLK_UP, Key::Up},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, Key::Down},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_F12, SDLK_F12, Key::F12},
        {SDL_SCANCODE_F1, SDLK_F1, std::nullopt},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, std::nullopt},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, std::nullopt},
    };
    for (const Case& c : cases) {
        // A failing row does not stop the ones after it. The printed name comes from the keycode
        // alone, so both rows with SDLK_a report themselves as A.
        EXPECT_EQ(KeyFromSdl(Keysym(c.scancode, c.sym)), c.key) << SDL_GetKeyName(c.sym);
    }
}

}  // namespace
}  // namespace quorvel
