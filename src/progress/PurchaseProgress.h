#pragma once
// How much of an item's price has been paid so far, for items paid in steps.

#include <string>

namespace quorvel {

struct PurchaseProgress {
    std::string item;
    int value = 0;
};

}  // namespace quorvel
