#pragma once
// One entry of the carousel: the mode's id (the record's name), the name a player reads, its
// unlock price and the name of the view template that carries its board controller.

#include <string>
#include <vector>

#include "themes/Price.h"

namespace quorvel {

struct GamePreset {
    std::string name;
    // Taken from the id when the entry gives none.
    std::string title;
    Price price;
    std::string gameTemplate;

    // Reads {"presets": [{"name": ..., "title": ..., "price": {"type": 0|1, "value": n},
    // "template": ...}]}
    // from the resource at `path`; throws std::runtime_error naming the record and field.
    static std::vector<GamePreset> LoadAll(const std::string& path = "presets");
};

}  // namespace quorvel
