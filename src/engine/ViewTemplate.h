#pragma once
// A view template: the root's layout values plus a function that builds the rest of the tree
// (children and components with their editor values). Instantiate runs it.

#include <functional>
#include <string>

#include "engine/LayoutRect.h"

namespace quorvel {

class ViewObject;

struct ViewTemplate {
    std::string name;
    LayoutRect rect;
    std::function<void(ViewObject& root)> build;
};

}  // namespace quorvel
