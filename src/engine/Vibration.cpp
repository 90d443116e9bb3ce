/*
 * Keeps an on/off choice in the preference store, with a missing value read as on.
 */
#include "engine/Vibration.h"

#include "engine/PrefStore.h"

namespace quorvel {

bool Vibration::IsOn() {
    return PrefStore::Current().GetInt(StoreKey, 1) != 0;
}

void Vibration::SetIsOn(bool value) {
    PrefStore::Current().SetInt(StoreKey, value ? 1 : 0);
}

}  // namespace quorvel
