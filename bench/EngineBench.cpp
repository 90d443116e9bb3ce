// One frame of a busy scene: 500 view objects, 200 running routines and 50 playing animators.

#include <benchmark/benchmark.h>

#include "backends/headless/HeadlessDriver.h"
#include "engine/Animator.h"
#include "engine/Image.h"

namespace quorvel {
namespace {

// Never returns: each resume shifts the object half a unit and suspends again, so the routine
// still has work in every timed frame.
Routine Spin(ViewObject* object) {
    for (;;) {
        object->Rect().anchoredPosition.x += 0.5f;
        co_await NextFrame{};
    }
}

AnimationClip PulseClip() {
    AnimationClip clip;
    clip.loop = true;
    // The first and last keys hold the same scale, so the loop wraps without a jump.
    clip.tracks.push_back({"",
                           AnimatedProperty::Scale,
                           {{0.0f, {1.0f, 1.0f}}, {0.5f, {1.2f, 1.2f}}, {1.0f, {1.0f, 1.0f}}}});
    return clip;
}

void BM_EngineTick(benchmark::State& state) {
    HeadlessDriver driver;
    ViewObject& root = Instantiate({"Root", LayoutRect::Stretch(), nullptr});
    // 499 children and the root make 500 objects: 0 to 199 spin, 200 to 249 pulse, and the other
    // 249 only carry an image.
    for (int i = 0; i < 499; ++i) {
        ViewObject& o = root.CreateChild("Brick", LayoutRect::Point({0.5f, 0.5f}, {}, {50, 50}));
        o.AddComponent<Image>().shape = ShapeKind::RoundedRectangle;
        if (i < 200) o.StartRoutine(Spin(&o));
        if (i >= 200 && i < 250) {
            auto& animator = o.AddComponent<Animator>();
            animator.clips["Pulse"] = PulseClip();
            animator.SetTrigger("Pulse");
        }
    }
    // Ticked once before the timed loop, so that one-time work of the first frame stays out of the
    // measurement.
    driver.Tick();
    for (auto _ : state) driver.Tick();
}
BENCHMARK(BM_EngineTick)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quorvel
