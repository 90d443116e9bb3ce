#pragma once
// Textures made on demand (text lines, rasterised sprites and shapes), kept while they are used
// and evicted least recently used once over a byte budget, so a score that counts up does not
// keep every number it showed. A cache of what is cheap to make again can also drop soon what
// was used in one frame only (a size a shape had for a frame while it grew): a frame that keeps
// its picture draws what stays still only now and then, so being drawn in two frames is what
// tells a texture worth keeping from one of an animation. Each is made in the colour it is drawn in
// and in the pixel layout of the output, so that drawing it is the renderer's plainest blended
// copy: a software renderer blends a texture that it must also tint or convert pixel by pixel
// through a generic loop several times slower.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/TexturePieces.h"

namespace quorvel {

class TextureCache {
public:
    struct Key {
        std::string name;
        int width = 0;  // for text: the pixel size of the font; height is 0
        int height = 0;
        // The colour the picture is made in, as 0xAARRGGBB. Text and sprites keep an alpha of
        // 0xff and take theirs when drawn, so that a fade makes no new textures.
        Uint32 color = 0xffffffff;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    // What a producer makes: the texture, or for a software renderer the picture itself, and
    // the pieces it is drawn in (none: whole). Neither: the producer failed.
    struct Made {
        TexturePtr texture;
        SurfacePtr pixels;
        std::vector<TexturePiece> pieces;
    };
    struct Entry {
        // Both null: the producer failed; remembered so it is not retried. A software
        // renderer's picture gets a texture too once it is drawn turned.
        mutable TexturePtr texture;
        SurfacePtr pixels;
        std::vector<TexturePiece> pieces;
        int width = 0;
        int height = 0;
        int64_t firstFrame = 0;
        int64_t lastFrame = 0;

        bool Failed() const { return !texture && !pixels; }
    };
    using Producer = std::function<Made(const Key&)>;

    // Frames an entry used in one frame only is kept for, when the cache drops those.
    static constexpr int64_t OneOffFrames = 8;

    // `dropOneOffs`: drop an entry used in one frame only after OneOffFrames without it.
    TextureCache(size_t byteBudget, Producer producer, bool dropOneOffs = false)
        : byteBudget_(byteBudget), producer_(std::move(producer)), dropOneOffs_(dropOneOffs) {}

    // The texture for the key, made now if needed; its entry's texture is null on failure.
    const Entry& Get(const Key& key);
    // Ends a frame: drops least recently used entries until under budget, never one used in
    // the frame just drawn, and the old one-offs when asked to.
    void EndFrame();
    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }
    bool Contains(const Key& key) const { return entries_.count(key) != 0; }

private:
    size_t byteBudget_;
    Producer producer_;
    bool dropOneOffs_;
    std::map<Key, Entry> entries_;
    size_t bytes_ = 0;
    int64_t frame_ = 0;
};

// The surface's picture in `format`, as a blended texture of the renderer or, with no renderer,
// as the picture itself, with its pieces when asked; empty when there is no picture.
TextureCache::Made TextureFromSurface(SDL_Renderer* renderer, Uint32 format, SurfacePtr surface,
                                      bool cut);

}  // namespace quorvel
