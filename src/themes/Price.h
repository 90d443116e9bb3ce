#pragma once
// What an item costs: a number of coins, or a number of rewarded advertisements watched to the
// end. Stored inside the mode and theme records.

#include <string>

namespace quorvel {

enum class PriceType { Coins = 0, Ads = 1 };

struct Price {
    PriceType type = PriceType::Coins;
    int value = 0;
};

// What is still to pay on `item`: the price less its stored purchase progress, whatever the
// type (a watched advertisement takes one off a coin price too), never below 0. Price labels
// show it and the buy control charges it, so the player never pays more than is shown.
int AmountDue(const std::string& item, const Price& price);

}  // namespace quorvel
