#pragma once
// What the bot needs from one mode: play one move through pointer input and let the board
// settle, and read the live board in the saved layout. One implementation per mode; the
// factory knows them all.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/HeadlessDriver.h"

namespace quorvel::bot {

struct MoveCounts {
    long placements = 0;  // moves the mode accepted
    long refused = 0;     // drops the mode was meant to refuse
    long special = 0;     // mode tools (the dice hammer)
};

class ModeBot {
public:
    virtual ~ModeBot() = default;
    // Plays one move and runs frames until the mode waits for the next; returns "" or what
    // went wrong (a move the mode should have taken or refused, a board that never settles).
    virtual std::string PlayMove() = 0;
    virtual bool IsGameOver() const = 0;
    virtual std::vector<int> LiveBoard() const = 0;
    virtual int LiveScore() const = 0;
    virtual int LiveTopScore() const = 0;
    const MoveCounts& Counts() const { return counts; }

protected:
    MoveCounts counts;
};

// Null for a mode the bot cannot play yet.
std::unique_ptr<ModeBot> MakeModeBot(const std::string& modeId, HeadlessDriver& driver,
                                     std::mt19937_64& random);

}  // namespace quorvel::bot
