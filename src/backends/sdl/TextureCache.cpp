/*
 * Looks pictures up by key, has the producer make those not held yet, and counts four bytes a
 * pixel for each against a budget. Get stamps an entry with the current frame number; EndFrame
 * chooses what to erase by those stamps and then advances the number, so it belongs after the
 * frame's last Get. TextureFromSurface turns a surface into the form a producer returns.
 */
#include "backends/sdl/TextureCache.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {
size_t BytesOf(const TextureCache::Entry& entry) {
    return static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4u;
}
}  // namespace

const TextureCache::Entry& TextureCache::Get(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Made made = producer_(key);
        Entry entry;
        entry.texture = std::move(made.texture);
        entry.pixels = std::move(made.pixels);
        entry.pieces = std::move(made.pieces);
        if (entry.pixels) {
            entry.width = entry.pixels->w;
            entry.height = entry.pixels->h;
        } else if (entry.texture) {
            SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &entry.width, &entry.height);
        }
        // Set only here, so it equals lastFrame until a later frame asks for the key again.
        entry.firstFrame = frame_;
        bytes_ += BytesOf(entry);
        it = entries_.emplace(key, std::move(entry)).first;
    }
    it->second.lastFrame = frame_;
    return it->second;
}

void TextureCache::EndFrame() {
    if (dropOneOffs_) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            const Entry& e = it->second;
            // Made and last used in frame 10, an entry goes at the end of frame 19, the first for
            // which 10 + 8 is less.
            if (e.firstFrame == e.lastFrame && e.lastFrame + OneOffFrames < frame_) {
                bytes_ -= BytesOf(e);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (bytes_ > byteBudget_) {
        // Erasing from a map leaves its other iterators valid, so they can be collected and sorted
        // before any entry goes.
        std::vector<std::map<Key, Entry>::iterator> candidates;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastFrame < frame_) candidates.push_back(it);
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](auto a, auto b) { return a->second.lastFrame < b->second.lastFrame; });
        for (auto it : candidates) {
            if (bytes_ <= byteBudget_) break;
            bytes_ -= BytesOf(it->second);
            entries_.erase(it);
        }
    }
    ++frame_;
}

TextureCache::Made TextureFromSurface(SDL_Renderer* renderer, Uint32 format, SurfacePtr surface,
                                      bool cut) {
    if (surface && surface->format->format != format) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), format, 0));
    }
    if (!surface) return {};
    TextureCache::Made made;
    // Cut from the surface's pixels, so this comes before the surface is moved into the result.
    if (cut) made.pieces = PiecesOf(*surface);
    if (!renderer) {
        made.pixels = std::move(surface);
        return made;
    }
    made.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    return made;
}

}  // namespace quorvel
