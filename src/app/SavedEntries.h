#pragma once
// What the game saves under each key, and whether it can read a value found there: the check an
// import makes of every entry before it changes anything.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace quorvel {

// "" when the game reads `value` as what it saves under `key`; otherwise why not, as the end of
// a sentence that names the entry ("is not a whole number").
std::string WhyUnreadable(const std::string& key, const nlohmann::ordered_json& value);

}  // namespace quorvel
