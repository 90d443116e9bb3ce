#include "backends/sdl/SpriteLibrary.h"

#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/SpriteFiles.h"

namespace quorvel {

std::string SpriteLibrary::Load(const std::filesystem::path& folder) {
    return ReadSpriteFiles(folder.string(), [this](const std::string& name, std::string svg) {
        files_[name] = std::move(svg);
    });
}

SurfacePtr SpriteLibrary::Rasterize(const std::string& name, int width, int height) {
    if (failed_.count(name)) return nullptr;
    auto it = files_.find(name);
    if (it == files_.end()) {
        failed_.insert(name);
        Log::Error("sprite '" + name + "' not found");
        return nullptr;
    }
    SDL_RWops* data = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    // Asking first also spares the rasteriser text that is no SVG at all, on which it leaks.
    SurfacePtr raw(IMG_isSVG(data) ? IMG_LoadSizedSVG_RW(data, width, height) : nullptr);
    SDL_RWclose(data);
    if (!raw) {
        // A broken file stays broken: it is not parsed again at every new size.
        failed_.insert(name);
        Log::Error("sprite '" + name + "' is not a readable SVG");
        return nullptr;
    }
    // The rasteriser keeps the picture's aspect; the sprite fills the rectangle it is drawn in,
    // as a stretched image does.
    if (raw->w == width && raw->h == height) return raw;
    SurfacePtr fitted(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!fitted) return nullptr;
    SDL_SetSurfaceBlendMode(raw.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(raw.get(), nullptr, fitted.get(), nullptr);
    return fitted;
}

}  // namespace quorvel
