#pragma once
// Lookups over the current scene (everything under the root canvas), and its layers.

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel {

class ViewObject;

// The scene's layers from the bottom up, built once by the scene's builder. Panels and services
// put their views into the layer they belong to, so the draw order is the layers' order and
// nobody has to keep re-checking where they stand among their siblings. The banner's layer is
// where an advertising banner strip stands (at its top or bottom edge), under the
// advertisements' own cards: a scene that lays itself out differently for a wide window gives
// it the part of the window the strip may take.
enum class SceneLayer { Game, Hud, Panels, Modal, Banner, Advertising };
inline constexpr size_t SceneLayerCount = 6;

class Scene {
public:
    // The first active object with this name, depth first in sibling order; nullptr when none.
    static ViewObject* Find(const std::string& name);
    // Every active object with this tag, in the same order.
    static std::vector<ViewObject*> FindAllWithTag(const std::string& tag);
    // Destroys every object of the scene at the end of the frame and builds it again.
    static void ReloadScene();
    // The layer the scene's builder set; the canvas when it set none.
    static ViewObject& Layer(SceneLayer layer);
};

}  // namespace quorvel
