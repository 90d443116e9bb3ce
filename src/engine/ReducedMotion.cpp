/*
 * Keeps an on/off choice in the preference store and caps motion lengths by it, asking the store
 * at each call.
 */
#include "engine/ReducedMotion.h"

#include <algorithm>

#include "engine/PrefStore.h"

namespace quorvel {

bool ReducedMotion::IsOn() {
    return PrefStore::Current().GetInt(StoreKey, 0) == 1;
}

void ReducedMotion::SetIsOn(bool value) {
    PrefStore::Current().SetInt(StoreKey, value ? 1 : 0);
}

float ReducedMotion::Shorten(float seconds) {
    // Only longer motions change: 0.3 becomes 0.05, while 0.02 stays 0.02.
    return IsOn() ? std::min(seconds, ShortSeconds) : seconds;
}

}  // namespace quorvel
