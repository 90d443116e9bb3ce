/*
 * Drives the engine by queueing input and then running frames through Tick, so a frame runner,
 * when set, runs those frames too. Draw ticks nothing and refills one list that its callers share.
 */
#include "backends/headless/HeadlessDriver.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

HeadlessDriver::HeadlessDriver(Point2 screenPixels) {
    engine_.SetScreenSize(screenPixels);
}

void HeadlessDriver::RunFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) Tick(seconds);
}

void HeadlessDriver::RunSeconds(double seconds) {
    // The small tolerance keeps a quotient that rounding left just above 6 from costing a seventh
    // frame.
    int frames = static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-9));
    RunFrames(std::max(frames, 0));
}

void HeadlessDriver::PointerDown(Point2 world) {
    engine_.GetInput().QueuePointerDown(world);
    Tick();
}

void HeadlessDriver::PointerMove(Point2 world) {
    engine_.GetInput().QueuePointerMove(world);
    Tick();
}

void HeadlessDriver::PointerUp(Point2 world) {
    engine_.GetInput().QueuePointerUp(world);
    Tick();
}

void HeadlessDriver::Tap(Point2 world) {
    engine_.GetInput().QueuePointerDown(world);
    // Queued before the one Tick, so press and release share a frame.
    engine_.GetInput().QueuePointerUp(world);
    Tick();
}

void HeadlessDriver::Drag(Point2 from, Point2 to, double seconds) {
    PointerDown(from);
    // Even zero seconds gives two moves, to the midpoint and to the end: four frames with press
    // and release.
    int steps = std::max(2, static_cast<int>(std::ceil(seconds / FrameSeconds)));
    for (int i = 1; i <= steps; ++i) PointerMove(Lerp(from, to, static_cast<float>(i) / steps));
    PointerUp(to);
}

void HeadlessDriver::KeyDown(Key key) {
    engine_.GetInput().QueueKeyDown(key);
    Tick();
}

void HeadlessDriver::KeyUp(Key key) {
    engine_.GetInput().QueueKeyUp(key);
    Tick();
}

const DrawList& HeadlessDriver::Draw() {
    engine_.BuildDrawList(drawList_);
    return drawList_;
}

}  // namespace quorvel
