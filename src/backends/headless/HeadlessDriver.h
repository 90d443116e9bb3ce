#pragma once
// The engine with a clock the caller drives and no window: the base of every test of a
// component, of the bots and of scripted runs. Positions are world pixels (bottom-left, y up).

#include <functional>

#include "engine/Engine.h"

namespace quorvel {

class HeadlessDriver {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(Point2 screenPixels = Engine::ReferenceSize);

    Engine& GetEngine() { return engine_; }

    // Who runs each frame of this many seconds instead of the bare engine: a window that also
    // draws and presents it, for a benchmark of whole frames while a player plays. It must tick
    // the engine once; none: the engine alone.
    using FrameRunner = std::function<void(double seconds)>;
    void SetFrameRunner(FrameRunner runner) { runner_ = std::move(runner); }

    void Tick(double seconds = FrameSeconds) {
        if (runner_)
            runner_(seconds);
        else
            engine_.Tick(seconds);
    }
    void RunFrames(int frames, double seconds = FrameSeconds);
    // Frames of FrameSeconds until at least this much real time has passed.
    void RunSeconds(double seconds);

    // Each input call queues the event and runs one frame, so it is dispatched.
    void PointerDown(Point2 world);
    void PointerMove(Point2 world);
    void PointerUp(Point2 world);
    void Tap(Point2 world);
    // Down at `from`, moves in steps over `seconds`, up at `to`.
    void Drag(Point2 from, Point2 to, double seconds = 0.2);
    void KeyDown(Key key);
    void KeyUp(Key key);

    const DrawList& Draw();

private:
    Engine engine_;
    DrawList drawList_;
    FrameRunner runner_;
};

}  // namespace quorvel
