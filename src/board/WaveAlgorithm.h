#pragma once
// Breadth-first searches over a board, for any content type: the connected group around a cell
// and a shortest path between two cells. The neighbour function decides the visiting order, so
// among equally short paths the one found follows the board's adjacency order (a cell keeps the
// parent it was first discovered from).

#include <algorithm>
#include <vector>

#include "board/Grid.h"

namespace quorvel {

class WaveAlgorithm {
public:
    struct PathNode {
        GridCoord coords;
        const PathNode* previous = nullptr;  // none for the start
    };

    // The start cell first, whether or not it satisfies the predicate, then every connected cell
    // that does, in the order of discovery.
    template <typename T, typename Adjacent, typename Predicate>
    static std::vector<GridCoord> GetArea(const Grid<T>& board, GridCoord start,
                                          Adjacent&& adjacent, Predicate&& predicate) {
        std::vector<GridCoord> area{start};
        Grid<char> inArea(board.Width(), board.Height());
        inArea[start] = 1;
        // The area doubles as the queue: cells are appended in the order they are enqueued.
        for (size_t head = 0; head < area.size(); ++head) {
            for (GridCoord n : adjacent(area[head])) {
                if (inArea[n]) continue;
                if (!predicate(board[n])) continue;
                inArea[n] = 1;
                area.push_back(n);
            }
        }
        return area;
    }

    // Start … end inclusive, or empty when `end` cannot be reached through cells that satisfy
    // the predicate (the start's own content is never tested). Start equal to end gives [start].
    template <typename T, typename Adjacent, typename Predicate>
    static std::vector<GridCoord> GetPath(const Grid<T>& board, GridCoord start, GridCoord end,
                                          Adjacent&& adjacent, Predicate&& predicate) {
        std::vector<PathNode> nodes;
        // Every cell is discovered at most once, so the nodes never move and `previous` holds.
        nodes.reserve(static_cast<size_t>(board.Width() * board.Height()) + 1);
        Grid<char> discovered(board.Width(), board.Height());
        nodes.push_back({start, nullptr});
        discovered[start] = 1;
        for (size_t head = 0; head < nodes.size(); ++head) {
            const PathNode& node = nodes[head];
            if (node.coords == end) {
                std::vector<GridCoord> path;
                for (const PathNode* n = &node; n; n = n->previous) path.push_back(n->coords);
                std::reverse(path.begin(), path.end());
                return path;
            }
            for (GridCoord n : adjacent(node.coords)) {
                if (discovered[n]) continue;
                if (!predicate(board[n])) continue;
                discovered[n] = 1;
                nodes.push_back({n, &node});
            }
        }
        return {};
    }
};

}  // namespace quorvel
