/*
 * Draws into a surface's memory row by row. Both entry points first cut their rectangle to the
 * clip and the target, so the row loops need no bounds checks on the target. Rows that need no
 * blending are filled or copied whole; the others go through a row blender that takes four pixels
 * at a time with SSE2 and finishes one by one. Both paths round alike, so where a row switches
 * between them does not show.
 */
#include "backends/sdl/Blit.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorvel {

namespace {

// x / 255 rounded, for x up to 255 × 255 + 128.
inline Uint32 Div255(Uint32 x) {
    // Replaces a division by shifts; the caller has already added the 128 that rounds. For 200 ×
    // 100, x is 20128: 20128 >> 8 is 78, and 20206 >> 8 is 78, as 78.43 rounds. The largest x
    // gives a sum of 65407, which still fits the 16-bit lanes used below.
    return (x + (x >> 8)) >> 8;
}

inline Uint32 BlendPixel(Uint32 s, Uint32 d, Uint32 a) {
    // The formula gives the same results at 0 and 255; these exits just save the work.
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        out |= Div255(sc * a + dc * (255 - a) + 128) << shift;
    }
    return out;
}

void BlendRow(const Uint32* src, Uint32* dst, int count, int alphaShift, Uint32 alpha) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), byte = _mm_set1_epi32(0xff);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i shift = _mm_cvtsi32_si128(alphaShift);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i a = _mm_and_si128(_mm_srl_epi32(s, shift), byte);
        if (alpha != 255) {
            // Four 16-bit products, each in the low half of its 32-bit lane.
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, fade), half);
            a = _mm_and_si128(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8), byte);
        }
        const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        // Groups wholly clear or wholly opaque skip the arithmetic, and a clear group does not
        // even read the target. Mixed groups are blended in full, which leaves their clear and
        // opaque pixels exact.
        if (none == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, byte)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // The alpha in every byte of its pixel, then each half of the pixels in 16-bit lanes.
        const __m128i spread =
            _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(a, 8)),
                         _mm_or_si128(_mm_slli_epi32(a, 16), _mm_slli_epi32(a, 24)));
        // The weights add up to 255, so the sum with its half is at most 65153. It may pass 32767,
        // so the lanes must be read as unsigned, hence the logical shifts.
        auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
            const __m128i t =
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16),
                                            _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16))),
                              half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        const __m128i low = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                                _mm_unpacklo_epi8(spread, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                                 _mm_unpackhi_epi8(spread, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
#endif
    // Takes the last zero to three pixels, or the whole row without SSE2.
    for (; i < count; ++i) {
        Uint32 a = (src[i] >> alphaShift) & 0xff;
        // The two alphas multiply: 128 under a fade of 128 gives 64.
        if (alpha != 255) a = Div255(a * alpha + 128);
        dst[i] = BlendPixel(src[i], dst[i], a);
    }
}

// Each pixel of the row blended with one colour of one alpha.
void TintRow(Uint32* dst, int count, Uint32 color, Uint32 a) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i c = _mm_set1_epi32(static_cast<int>(color));
    // The colour's share of each channel, the same for every pixel.
    const __m128i share = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(c, zero), _mm_set1_epi16(static_cast<short>(a))), half);
    // The rounding half is already in `share`, so mix must not add it again.
    const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
    auto mix = [&](__m128i d16) {
        const __m128i t = _mm_add_epi16(share, _mm_mullo_epi16(d16, keep));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(dst + i),
            _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)), mix(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < count; ++i) dst[i] = BlendPixel(color, dst[i], a);
}

// The rectangle, cut to the clip and the target; false when nothing is left.
bool Cut(const SDL_Rect& rect, const SDL_Rect& clip, const SDL_Surface& target, SDL_Rect& out) {
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect inside{};
    // SDL reports an empty intersection as false, so rectangles without width or height end here
    // too.
    return SDL_IntersectRect(&rect, &clip, &inside) && SDL_IntersectRect(&inside, &bounds, &out);
}

Uint32* Row(SDL_Surface& target, int x, int y) {
    // The pitch is in bytes and may exceed the width times four, so the row is found in bytes
    // before x counts pixels.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                     static_cast<ptrdiff_t>(y) * target.pitch) +
           x;
}

}  // namespace

void FillPixels(SDL_Surface& target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color) {
    SDL_Rect drawn{};
    if (color.a == 0 || !Cut(rect, clip, target, drawn)) return;
    // The colour's alpha serves as the blend weight alone; the pixel itself is mapped as opaque.
    const Uint32 pixel = SDL_MapRGBA(target.format, color.r, color.g, color.b, 255);
    for (int row = 0; row < drawn.h; ++row) {
        Uint32* dst = Row(target, drawn.x, drawn.y + row);
        if (color.a == 255)
            std::fill(dst, dst + drawn.w, pixel);
        else
            TintRow(dst, drawn.w, pixel, color.a);
    }
}

void BlitPixels(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, int x, int y,
                const SDL_Rect& clip, Uint8 alpha, bool opaque) {
    SDL_Rect drawn{};
    if (alpha == 0 || !Cut({x, y, from.w, from.h}, clip, target, drawn)) return;
    // What the cut takes off the left or top is skipped in the source too: with x at -5 and from.x
    // at 10, drawing starts at column 0 and reading at 15. Nothing cuts `from` to the source, so
    // it must lie within it.
    const int sx = from.x + drawn.x - x, sy = from.y + drawn.y - y;
    const int alphaShift = source.format->Ashift;
    for (int row = 0; row < drawn.h; ++row) {
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source.pixels) +
                                            static_cast<ptrdiff_t>(sy + row) * source.pitch) +
            sx;
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) +
                                      static_cast<ptrdiff_t>(drawn.y + row) * target.pitch) +
            drawn.x;
        // A faded opaque picture still has to be blended. The plain copy requires that the two
        // rows do not overlap in memory.
        if (opaque && alpha == 255)
            std::memcpy(dst, src, static_cast<size_t>(drawn.w) * 4);
        else
            BlendRow(src, dst, drawn.w, alphaShift, alpha);
    }
}

}  // namespace quorvel
