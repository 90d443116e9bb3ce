/*
 * Picks the bot for a mode id, and returns null for any id but "Merged".
 */
#include "ModeBot.h"

#include "DiceBot.h"

namespace quorvel::bot {

std::unique_ptr<ModeBot> MakeModeBot(const std::string& modeId, HeadlessDriver& driver,
                                     std::mt19937_64& random) {
    if (modeId == "Merged") return MakeDiceBot(driver, random);
    return nullptr;
}

}  // namespace quorvel::bot
