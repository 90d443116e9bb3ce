#pragma once
// Lookups over the current scene (everything under the root canvas).

#include <string>
#include <vector>

namespace quorvel {

class ViewObject;

class Scene {
public:
    // The first active object with this name, depth first in sibling order; nullptr when none.
    static ViewObject* Find(const std::string& name);
    // Every active object with this tag, in the same order.
    static std::vector<ViewObject*> FindAllWithTag(const std::string& tag);
    // Destroys every object of the scene at the end of the frame and builds it again.
    static void ReloadScene();
};

}  // namespace quorvel
