#include "backends/sdl/SpriteLibrary.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace quorvel {

std::string SpriteLibrary::Load(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return "sprites folder not found: " + folder.string();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".svg") continue;
        std::error_code fileError;
        std::ifstream file(entry.path(), std::ios::binary);
        std::string text;
        if (file && entry.is_regular_file(fileError)) {
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        // A folder or dangling link named like a sprite, or a file the reader may not open.
        if (!file || file.bad() || !entry.is_regular_file(fileError)) {
            return "sprite cannot be read: " + entry.path().string();
        }
        files_[entry.path().stem().string()] = std::move(text);
    }
    if (ec) return "sprites folder cannot be read: " + folder.string() + ": " + ec.message();
    return "";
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
