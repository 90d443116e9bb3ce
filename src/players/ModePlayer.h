#pragma once
// Plays one mode of the main scene as a player does, through pointer input on the headless back
// end, for the bot and the tests: one move at a time (legal ones, and now and then one the mode
// must refuse), checking what the move did, and reading the live board in the saved layout so
// that every save can be compared with what is shown. One player per mode, made by the mode
// table; the live mode is found through the game selector, never by a name of its own.

#include <random>
#include <string>
#include <vector>

#include "backends/headless/HeadlessDriver.h"

namespace quorvel {

class BaseGameController;

// The players' own dice, apart from the game's random source: a whole number in [0, n), a yes
// with probability p, one of the items.
inline int Pick(int n, std::mt19937_64& random) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}
inline bool Chance(double p, std::mt19937_64& random) {
    return std::bernoulli_distribution(p)(random);
}
template <typename T>
const T& PickOne(const std::vector<T>& items, std::mt19937_64& random) {
    return items[static_cast<size_t>(Pick(static_cast<int>(items.size()), random))];
}

class ModePlayer {
public:
    struct MoveCounts {
        long placements = 0;  // moves the mode accepted
        long refused = 0;     // moves the mode was meant to refuse
        long special = 0;     // mode tools (the dice hammer)
    };
    // Longer than any move, merge chain or effect takes.
    static constexpr double SettleSeconds = 30.0;
    // How long a drag of a piece takes.
    static constexpr double DragSeconds = 0.3;
    // Farther than the drag threshold, so a drop that lifts first is always a drag.
    static constexpr float LiftPixels = 40.0f;

    explicit ModePlayer(HeadlessDriver& driver) : driver_(driver) {}
    virtual ~ModePlayer() = default;
    ModePlayer(const ModePlayer&) = delete;
    ModePlayer& operator=(const ModePlayer&) = delete;

    // Plays one move chosen with `random` and runs frames until the mode waits for the next;
    // returns "" or what went wrong (a move the mode should have taken or refused, a board that
    // never settles).
    virtual std::string PlayMove(std::mt19937_64& random) = 0;
    // Runs frames until the mode takes input again or the game is over; false when that takes
    // longer than `seconds`.
    virtual bool WaitUntilReady(double seconds = SettleSeconds) = 0;
    bool IsGameOver() const;
    // The live board in the saved layout, read from the views.
    virtual std::vector<int> LiveBoard() const = 0;
    // "" when the stored text holds what the live mode shows (its board and the mode's own
    // saved members), else what differs.
    virtual std::string CompareWithStored(const std::string& stored) const;
    int LiveScore() const;
    int LiveTopScore() const;
    const MoveCounts& Counts() const { return counts; }

    // The mode the selector shows now.
    static BaseGameController& CurrentGame();
    // Whether the scene shows a mode yet: while it is being built, it does not.
    static bool ShowsAGame();

protected:
    // Presses at `from`, lifts the finger by `lift` pixels first when asked (a release near the
    // press point would be a tap), moves in even steps over DragSeconds and lets go at `to`.
    void DragPointer(Point2 from, Point2 to, float lift = 0.0f);

    // The live mode as its own kind.
    template <typename T>
    static T& Game() {
        return dynamic_cast<T&>(CurrentGame());
    }

    HeadlessDriver& driver_;
    MoveCounts counts;
};

}  // namespace quorvel
