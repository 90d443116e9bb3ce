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
        // The node it was discovered from, as its index among the search's nodes; none (-1) for
        // the start.
        int previous = -1;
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
        Grid<char> discovered(board.Width(), board.Height());
        nodes.push_back({start, -1});
        discovered[start] = 1;
        for (size_t head = 0; head < nodes.size(); ++head) {
            const GridCoord coords = nodes[head].coords;
            if (coords == end) {
                std::vector<GridCoord> path;
                for (int n = static_cast<int>(head); n >= 0;
                     n = nodes[static_cast<size_t>(n)].previous)
                    path.push_back(nodes[static_cast<size_t>(n)].coords);
                std::reverse(path.begin(), path.end());
                return path;
            }
            for (GridCoord n : adjacent(coords)) {
                if (discovered[n]) continue;
                if (!predicate(board[n])) continue;
                discovered[n] = 1;
                nodes.push_back({n, static_cast<int>(head)});
            }
        }
        return {};
    }
};

}  // namespace quorvel
