#pragma once
// The block figures the tray deals: eleven fixed shapes, each a small grid of 0/1 cells whose
// row 0 is the top row on screen. Every figure is as likely as any other; the tray turns each
// dealt figure by a random quarter-turn count.

#include <vector>

namespace quorvel {

class Figures1010 {
public:
    using Figure = std::vector<std::vector<int>>;

    static const std::vector<Figure> Figures;

    static int Count() { return static_cast<int>(Figures.size()); }
};

}  // namespace quorvel
