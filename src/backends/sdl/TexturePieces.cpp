#include "backends/sdl/TexturePieces.h"

#include <algorithm>

namespace quorvel {

namespace {

// Below this many pixels a picture is one copy: cutting it saves less than the copies cost.
constexpr int WholeBelow = 48 * 48;
constexpr int Blocks = 16;  // about as many blocks across the picture's shorter side
constexpr int SmallestBlock = 16;
// A copy costs about as much as blending this many pixels: a picture is cut into at most one
// piece per so many of its pixels.
constexpr int PixelsPerPiece = 1024;
constexpr size_t MostPieces = 256;

enum class Kind { Empty, Opaque, Mixed };

Kind BlockKind(const SDL_Surface& p, int x0, int y0, int x1, int y1) {
    const Uint32 mask = p.format->Amask;
    bool any = false, all = true;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p.pixels) +
                                                          static_cast<ptrdiff_t>(y) * p.pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 alpha = row[x] & mask;
            any = any || alpha != 0;
            all = all && alpha == mask;
        }
    }
    return !any ? Kind::Empty : all ? Kind::Opaque : Kind::Mixed;
}

}  // namespace

std::vector<TexturePiece> PiecesOf(const SDL_Surface& picture) {
    const int w = picture.w, h = picture.h;
    if (w * h < WholeBelow || picture.format->BytesPerPixel != 4 || picture.format->Amask == 0)
        return {};
    const int block = std::max(SmallestBlock, std::min(w, h) / Blocks);
    const int columns = (w + block - 1) / block, rows = (h + block - 1) / block;
    std::vector<TexturePiece> pieces;
    // The pieces that the row above ended with, which a run of this row may extend downwards.
    std::vector<size_t> open, next;
    std::vector<Kind> kinds(static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        const int y0 = r * block, y1 = std::min(h, y0 + block);
        for (int c = 0; c < columns; ++c)
            kinds[static_cast<size_t>(c)] =
                BlockKind(picture, c * block, y0, std::min(w, (c + 1) * block), y1);
        next.clear();
        for (int c = 0; c < columns;) {
            const Kind kind = kinds[static_cast<size_t>(c)];
            int end = c + 1;
            while (end < columns && kinds[static_cast<size_t>(end)] == kind) ++end;
            if (kind != Kind::Empty) {
                const SDL_Rect rect{c * block, y0, std::min(w, end * block) - c * block, y1 - y0};
                const bool opaque = kind == Kind::Opaque;
                auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
                    const TexturePiece& p = pieces[i];
                    return p.opaque == opaque && p.rect.x == rect.x && p.rect.w == rect.w;
                });
                if (above != open.end()) {
                    pieces[*above].rect.h += rect.h;
                    next.push_back(*above);
                } else {
                    pieces.push_back({rect, opaque});
                    next.push_back(pieces.size() - 1);
                }
            }
            c = end;
        }
        std::swap(open, next);
    }
    const bool whole =
        pieces.size() == 1 && !pieces[0].opaque && pieces[0].rect.w == w && pieces[0].rect.h == h;
    const size_t most =
        std::clamp<size_t>(static_cast<size_t>(w * h / PixelsPerPiece), 1, MostPieces);
    if (whole || pieces.size() > most) return {};
    return pieces;
}

}  // namespace quorvel
