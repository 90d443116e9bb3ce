#pragma once
// The browser loop. The page calls in on each animation frame it was asked for and on each
// pointer, key and size change; the loop ticks the engine, paints the canvas when the picture
// changed, and asks for another frame only while something moves. A still page asks for no
// frames at all, so it costs no CPU until the player touches it.
//
// The pointer is one: the first finger, or the mouse's main button. Positions come in canvas
// pixels from the top-left and go to the engine y up.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace quorvel {

class WebApp {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // Hands the sprites to the page (which decodes them meanwhile) and makes the loop; from
    // then on the page drives the engine, which must live as long as the page. `onHidden`
    // runs whenever the page goes out of sight (the game pauses there). On a first start, the
    // game's reduced motion follows the browser's prefers-reduced-motion. Returns "" or why it
    // cannot start (the sprites cannot be read).
    static std::string Start(Engine& engine, const std::string& assetsFolder,
                             std::function<void()> onHidden);
    // Builds the engine's scene for the page's size and starts listening to the page; the
    // first frame comes once every sprite is decoded. A task of its own after Start, so that
    // the start holds the page in no one long task.
    static void ShowScene();
    // `listener` runs after each frame's tick, before the paint: what mirrors the scene for the
    // page (its screen-reader layer) sees every change as it happens.
    static void OnEachFrame(std::function<void()> listener);
    // `listener` runs once, as soon as the first frame is painted.
    static void OnFirstPaint(std::function<void()> listener);
    // Calls `step(argument)` in a task of its own, as soon as the page is free.
    static void NextTask(void (*step)(void*), void* argument);
    // Stops asking for frames and taking input for good: the page is about to be replaced
    // (saves were imported and it reloads), and nothing may overwrite what it stored.
    static void Stop();
};

}  // namespace quorvel
