/*
 * The shape table; an entry's position is the figure index that saves store, so reordering entries
 * changes saved trays.
 */
#include "modes/blocks/Figures1010.h"

namespace quorvel {

const std::vector<Figures1010::Figure> Figures1010::Figures = {
    {{1}},
    {{1, 1}},
    {{1, 1, 1}},
    {{1, 1, 1, 1}},
    {{1, 0}, {1, 1}},
    {{1, 1}, {1, 1}},
    {{1, 0, 0}, {1, 1, 1}},
    {{0, 0, 1}, {1, 1, 1}},
    {{0, 1, 1}, {1, 1, 0}},
    {{1, 1, 0}, {0, 1, 1}},
    {{0, 1, 0}, {1, 1, 1}},
};

}  // namespace quorvel
