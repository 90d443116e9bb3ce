/*
 * Moves, scales and turns view objects, or interpolates a bare point, over a set time with one
 * shared coroutine. Each public tween packs its end value and callback into a small track struct;
 * Tween then calls the track's Begin, Apply and End as frames pass. The track is passed by value,
 * so it lives in the coroutine's frame and keeps its start value between steps. The tweens are
 * returned for the caller to start, while DelayedCall starts its own routine.
 */
#include "board/MoveHelper.h"

#include <algorithm>
#include <utility>

#include "engine/ReducedMotion.h"
#include "engine/Time.h"

namespace quorvel {

namespace {

// One stepping rule for every tween. A track reads its start value in Begin, writes the
// interpolated value in Apply and the exact end value (plus its completion) in End. A target
// that is not the routine's owner can die in between: the tween then ends like a stopped one.
// With less motion every tween ends within a few frames; it still steps and completes alike.
template <typename Track>
Routine Tween(float duration, Track track) {
    if (!track.Alive()) co_return;
    duration = ReducedMotion::Shorten(duration);
    track.Begin();
    // With 0.1 s left after shortening and frames of 0.04 s, the steps apply 0.4 and 0.8, then end
    // at t = 0.12. A duration no longer than this frame skips the loop, so End runs without a wait
    // and a zero duration is never divided by.
    float t = Time::DeltaTime();
    while (t < duration) {
        track.Apply(std::clamp(t / duration, 0.0f, 1.0f));
        co_await NextFrame{};
        if (!track.Alive()) co_return;
        t += Time::DeltaTime();
    }
    track.End();
}

struct MoveTrack {
    Ref<ViewObject> target;
    Point2 end;
    std::function<void()> onComplete;
    Easing easing = Easing::Linear;
    Point2 start{};

    bool Alive() const { return static_cast<bool>(target); }
    void Begin() { start = target->Rect().anchoredPosition; }
    void Apply(float f) {
        // At half the time a linear move is halfway, an eased one only a quarter of the way (0.5 *
        // 0.5 = 0.25).
        target->Rect().anchoredPosition = Lerp(start, end, easing == Easing::EaseIn ? f * f : f);
    }
    // The end value is set before the completion runs, because the completion may start another
    // move on this target, whose Begin reads the position as its start.
    void End() {
        target->Rect().anchoredPosition = end;
        if (onComplete) onComplete();
    }
};

struct LerpTrack {
    Point2 start;
    Point2 end;
    std::function<void(Point2)> onUpdate;

    bool Alive() const { return true; }
    void Begin() {}
    void Apply(float f) {
        if (onUpdate) onUpdate(Lerp(start, end, f));
    }
    void End() {
        if (onUpdate) onUpdate(end);
    }
};

struct ScaleTrack {
    Ref<ViewObject> target;
    Point3 end;
    Point3 start{};

    bool Alive() const { return static_cast<bool>(target); }
    void Begin() { start = target->Rect().localScale; }
    void Apply(float f) { target->Rect().localScale = Lerp(start, end, f); }
    void End() { target->Rect().localScale = end; }
};

struct RotationTrack {
    Ref<ViewObject> target;
    Rotation end;
    std::function<void()> onComplete;
    Rotation start{};

    bool Alive() const { return static_cast<bool>(target); }
    void Begin() { start = target->Rect().localRotation; }
    void Apply(float f) { target->Rect().localRotation = Nlerp(start, end, f); }
    void End() {
        target->Rect().localRotation = end;
        if (onComplete) onComplete();
    }
};

// The callback is a by-value parameter, so the coroutine holds its own through the wait.
Routine Delayed(double delay, std::function<void()> onComplete) {
    co_await WaitSeconds{delay};
    if (onComplete) onComplete();
}

}  // namespace

Routine MoveHelper::DoLocalMove(Ref<ViewObject> target, Point2 position) {
    return Tween(MoveDuration, MoveTrack{std::move(target), position, {}});
}

Routine MoveHelper::DoLocalMove(Ref<ViewObject> target, Point2 position, float duration,
                                std::function<void()> onComplete, Easing easing) {
    return Tween(duration, MoveTrack{std::move(target), position, std::move(onComplete), easing});
}

Routine MoveHelper::DoLerp(Point2 start, Point2 target, std::function<void(Point2)> onUpdate) {
    return Tween(LerpDuration, LerpTrack{start, target, std::move(onUpdate)});
}

Routine MoveHelper::DoLocalScale(Ref<ViewObject> target, Point3 scale) {
    return Tween(ScaleDuration, ScaleTrack{std::move(target), scale});
}

Routine MoveHelper::DoRotation(Ref<ViewObject> target, Rotation targetRotation,
                               std::function<void()> onComplete) {
    return Tween(RotationDuration,
                 RotationTrack{std::move(target), targetRotation, std::move(onComplete)});
}

void MoveHelper::DelayedCall(ViewObject& behaviour, float delay, std::function<void()> onComplete) {
    behaviour.StartRoutine(Delayed(delay, std::move(onComplete)));
}

}  // namespace quorvel
