#pragma once
// What an item costs: a number of coins, or a number of rewarded advertisements watched to the
// end. Stored inside the mode and theme records.

namespace quorvel {

enum class PriceType { Coins = 0, Ads = 1 };

struct Price {
    PriceType type = PriceType::Coins;
    int value = 0;
};

}  // namespace quorvel
