#pragma once
// The player's choice of less motion, remembered in the store under a key of its own (as the
// sound switch is). While it is on, tweens reach their end within a few frames and animation
// clips leave out movement that only draws attention: a shake, a pop or a pulse that ends where
// it began is not played, movement that goes somewhere arrives within those frames. Fades and
// colour changes play as made: they move nothing and often carry the message. Nothing that a
// rule or a callback waits for changes length; only how things get where they go.

#include <string>

namespace quorvel {

class ReducedMotion {
public:
    static constexpr const char* StoreKey = "ReducedMotion";
    // A few frames at 60 frames a second.
    static constexpr float ShortSeconds = 0.05f;

    // Stored 1 for on; missing or anything else is off.
    static bool IsOn();
    static void SetIsOn(bool value);
    // The length a motion of `seconds` takes now.
    static float Shorten(float seconds);
};

}  // namespace quorvel
