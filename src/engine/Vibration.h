#pragma once
// The player's choice of a short vibration on merges and clears, where the device can; stored
// under a key of its own as the sound switch is. On by default.

namespace quorvel {

class Vibration {
public:
    static constexpr const char* StoreKey = "Vibration";

    // Stored 0 for off; missing or anything else is on.
    static bool IsOn();
    static void SetIsOn(bool value);
};

}  // namespace quorvel
