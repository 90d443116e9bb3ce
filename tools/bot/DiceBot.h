/*
 * Declares the factory that hands out the dice bot as a ModeBot.
 */
#pragma once

#include "ModeBot.h"

namespace quorvel::bot {

std::unique_ptr<ModeBot> MakeDiceBot(HeadlessDriver& driver, std::mt19937_64& random);

}  // namespace quorvel::bot
