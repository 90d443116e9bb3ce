/*
 * Puts the text on SDL's clipboard; a failure is logged and the caller isn't told.
 */
#include "backends/sdl/SdlClipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace quorvel {

void SdlClipboard::Share(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Error(std::string("The clipboard took nothing: ") + SDL_GetError());
}

}  // namespace quorvel
