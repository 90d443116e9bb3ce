#include "themes/Price.h"

#include <algorithm>
#include <cstdint>

#include "progress/UserProgress.h"

namespace quorvel {

int AmountDue(const std::string& item, const Price& price) {
    // A damaged save may hold a negative progress: it pays nothing, nor does it raise the price.
    int64_t paid = std::max(0, UserProgress::Current().GetItemPurchaseProgress(item));
    return static_cast<int>(std::max<int64_t>(0, price.value - paid));
}

}  // namespace quorvel
