#include "backends/sdl/Damage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvel {

namespace {

// Beyond the corners' box: the rim's feather and the rounding of vertices and copies.
constexpr float Margin = 2.0f;
// A line of text is at most this many times its font's pixel size high.
constexpr float LineHeight = 1.5f;
// What drawing one more rectangle costs beyond its pixels (a pass over the list, a call per
// command in it), in pixels: two rectangles that their union covers for less draw as one.
constexpr long long RegionCost = 4096;
// Damage over this share of the screen draws the whole screen.
constexpr double WholeShare = 0.6;

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// What joining two rectangles into their union adds to drawing both.
long long Added(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b);
}

// Joins every two rectangles that cost no more drawn as one, until none do.
void JoinCheap(std::vector<SDL_Rect>& rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                if (Added(rects[i], rects[j]) > RegionCost) {
                    ++j;
                    continue;
                }
                rects[i] = Union(rects[i], rects[j]);
                rects[j] = rects.back();
                rects.pop_back();
                j = i + 1;
                joined = true;
            }
        }
    }
}

}  // namespace

SDL_Rect Reach(const DrawCommand& command, int height) {
    if (command.color.a <= 0.0f) return {};
    std::array<Point2, 4> q;
    for (int i = 0; i < 4; ++i) {
        q[i] = {command.corners[i].x, static_cast<float>(height) - command.corners[i].y};
    }
    if (command.kind == DrawCommand::Kind::Text && command.size.y > 0.0f) {
        // The line is centred on the rectangle and may be taller than it.
        const Point2 up = q[1] - q[0];
        const float rectHeight = up.Length();
        const float line = LineHeight * command.fontSize * rectHeight / command.size.y;
        if (rectHeight > 0.0f && line > rectHeight) {
            const Point2 extra = up * ((line - rectHeight) / 2.0f / rectHeight);
            q = {q[0] - extra, q[1] + extra, q[2] + extra, q[3] - extra};
        }
    }
    const ClipBox box = ClipBox::Around(q);
    const int left = static_cast<int>(std::floor(box.min.x - Margin));
    const int top = static_cast<int>(std::floor(box.min.y - Margin));
    const int right = static_cast<int>(std::ceil(box.max.x + Margin));
    const int bottom = static_cast<int>(std::ceil(box.max.y + Margin));
    SDL_Rect reach{left, top, right - left, bottom - top};
    if (command.clip) {
        // The whole pixels the clip touches, as the renderer clips.
        const ClipBox& c = *command.clip;
        const int clipLeft = static_cast<int>(std::floor(c.min.x));
        const int clipTop = height - static_cast<int>(std::ceil(c.max.y));
        const SDL_Rect clip{clipLeft, clipTop, static_cast<int>(std::ceil(c.max.x)) - clipLeft,
                            height - static_cast<int>(std::floor(c.min.y)) - clipTop};
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&reach, &clip, &inside)) return {};
        reach = inside;
    }
    return reach;
}

std::vector<SDL_Rect> GatherDamage(std::vector<SDL_Rect> rects, const SDL_Rect& bounds,
                                   size_t most) {
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& r : rects) {
        SDL_Rect cut{};
        if (SDL_IntersectRect(&r, &bounds, &cut)) inside.push_back(cut);
    }
    JoinCheap(inside);
    while (inside.size() > std::max<size_t>(most, 1)) {
        size_t a = 0, b = 1;
        long long least = -1;
        for (size_t i = 0; i < inside.size(); ++i) {
            for (size_t j = i + 1; j < inside.size(); ++j) {
                const long long added = Added(inside[i], inside[j]);
                if (least < 0 || added < least) {
                    least = added;
                    a = i;
                    b = j;
                }
            }
        }
        inside[a] = Union(inside[a], inside[b]);
        inside.erase(inside.begin() + static_cast<long>(b));
        // A joined rectangle may now take others in cheaply.
        JoinCheap(inside);
    }
    long long total = 0;
    for (const SDL_Rect& r : inside) total += Area(r);
    if (static_cast<double>(total) > WholeShare * static_cast<double>(Area(bounds)))
        return {bounds};
    return inside;
}

}  // namespace quorvel
