#include "engine/DrawListDiff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace quorvel {

namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
    return hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
}

// By its bits (the web build's standard library has no std::bit_cast yet).
uint64_t Mix(uint64_t hash, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Mix(hash, static_cast<uint64_t>(bits));
}

// Equal commands hash alike (but for a zero's sign, which only costs a redraw).
uint64_t Hash(const DrawCommand& c) {
    uint64_t h = static_cast<uint64_t>(c.kind) * 31 + static_cast<uint64_t>(c.shape);
    for (Point2 p : c.corners) h = Mix(Mix(h, p.x), p.y);
    h = Mix(Mix(h, c.size.x), c.size.y);
    h = Mix(Mix(Mix(Mix(h, c.color.r), c.color.g), c.color.b), c.color.a);
    h = Mix(Mix(Mix(h, c.cornerRadius), c.thickness), c.fontSize);
    h = Mix(h, static_cast<uint64_t>(c.align));
    // size_t is 32 bits wide in the web build, where it would match both overloads.
    h = Mix(h, static_cast<uint64_t>(std::hash<std::string>{}(c.sprite)));
    h = Mix(h, static_cast<uint64_t>(std::hash<std::string>{}(c.text)));
    if (c.clip)
        h = Mix(Mix(Mix(Mix(h, c.clip->min.x), c.clip->min.y), c.clip->max.x), c.clip->max.y);
    return h;
}

std::vector<uint64_t> Hashes(const std::vector<DrawCommand>& commands) {
    std::vector<uint64_t> hashes;
    hashes.reserve(commands.size());
    for (const DrawCommand& c : commands) hashes.push_back(Hash(c));
    return hashes;
}

}  // namespace

DrawListMatch MatchDrawLists(const std::vector<DrawCommand>& before,
                             const std::vector<DrawCommand>& after, size_t maxEdits) {
    const std::vector<uint64_t> ha = Hashes(before), hb = Hashes(after);
    auto same = [&](size_t i, size_t j) { return ha[i] == hb[j] && before[i] == after[j]; };
    DrawListMatch match;
    match.oldIndex.assign(after.size(), DrawListMatch::None);

    // The common beginning and end, which is most of a frame.
    size_t head = 0;
    while (head < before.size() && head < after.size() && same(head, head)) {
        match.oldIndex[head] = static_cast<int>(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           same(before.size() - 1 - tail, after.size() - 1 - tail)) {
        match.oldIndex[after.size() - 1 - tail] = static_cast<int>(before.size() - 1 - tail);
        ++tail;
    }

    // Between them, the shortest edit script (Myers): furthest[k] is how far along the old
    // list the path on diagonal k (old index - new index) has got with d edits; each round's
    // values are kept to walk the path back.
    const int n = static_cast<int>(before.size() - head - tail);
    const int m = static_cast<int>(after.size() - head - tail);
    const int limit = static_cast<int>(std::min<size_t>(maxEdits, static_cast<size_t>(n + m)));
    auto equal = [&](int x, int y) {
        return same(head + static_cast<size_t>(x), head + static_cast<size_t>(y));
    };
    std::vector<int> furthest(2 * static_cast<size_t>(limit) + 3, 0);
    const int offset = limit + 1;
    std::vector<std::vector<int>> rounds;
    int edits = -1;
    for (int d = 0; d <= limit && edits < 0; ++d) {
        rounds.push_back(furthest);
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && furthest[offset + k - 1] < furthest[offset + k + 1])
                        ? furthest[offset + k + 1]
                        : furthest[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && equal(x, y)) ++x, ++y;
            furthest[offset + k] = x;
            if (x >= n && y >= m) {
                edits = d;
                break;
            }
        }
    }
    std::vector<bool> matchedOld(static_cast<size_t>(n), false);
    if (edits >= 0) {
        int x = n, y = m;
        for (int d = edits; d >= 0; --d) {
            const std::vector<int>& previous = rounds[static_cast<size_t>(d)];
            const int k = x - y;
            int fromK = k;
            if (d > 0) {
                fromK = k == -d || (k != d && previous[offset + k - 1] < previous[offset + k + 1])
                            ? k + 1
                            : k - 1;
            }
            const int fromX = d > 0 ? previous[offset + fromK] : 0;
            const int fromY = fromX - fromK;
            // The snake of equal commands that ends at (x, y) starts after the edit.
            const int start = d > 0 ? (fromK == k + 1 ? fromX : fromX + 1) : 0;
            while (x > start && y > start - k) {
                --x, --y;
                match.oldIndex[head + static_cast<size_t>(y)] = static_cast<int>(head) + x;
                matchedOld[static_cast<size_t>(x)] = true;
            }
            x = fromX;
            y = fromY;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
        if (!matchedOld[i]) match.gone.push_back(head + i);
    return match;
}

}  // namespace quorvel
