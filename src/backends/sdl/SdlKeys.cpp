/*
 * Tries letters by keycode, then digits by scancode, then the remaining keys by keycode; the first
 * match wins and any other key gives none.
 */
#include "backends/sdl/SdlKeys.h"

namespace quorvel {

namespace {
// Relies on Key listing A to Z, and Digit0 to Digit9, consecutively and in order.
Key Offset(Key first, int offset) {
    return static_cast<Key>(static_cast<int>(first) + offset);
}
}  // namespace

std::optional<Key> KeyFromSdl(const SDL_Keysym& keysym) {
    SDL_Keycode sym = keysym.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return Offset(Key::A, sym - SDLK_a);
    SDL_Scancode code = keysym.scancode;
    // SDL numbers the top row 1 … 9, 0 and the keypad likewise.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0)
        return Offset(Key::Digit0, (code - SDL_SCANCODE_1 + 1) % 10);
    // The run ends with 0, so the remainder wraps it: keypad 1 gives (0 + 1) % 10 = 1, keypad 0
    // gives (9 + 1) % 10 = 0. Num Lock isn't consulted.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0)
        return Offset(Key::Digit0, (code - SDL_SCANCODE_KP_1 + 1) % 10);
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

}  // namespace quorvel
