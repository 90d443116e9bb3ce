#pragma once
// Short fixed-length tweens and a delayed call, for the small motions that are not editor-made
// animations: a brick's turn, a dragged piece easing towards the finger, a piece scaling when
// picked. Each tween is a routine the caller starts on one of its own view objects, so
// destroying that object (or stopping its routines) ends the tween without its completion.
//
// Stepping: the first step runs inside StartRoutine with t = this frame's scaled duration (not
// 0), so it already moves by one frame's share; while t < duration the value is interpolated
// at t / duration, then the next frame adds its duration; finally the exact end value is set and
// the completion runs. Linear in scaled time unless a move is eased; a time scale of 0 freezes
// every tween. With reduced motion (engine/ReducedMotion) a tween lasts a few frames at most;
// a delayed call keeps its delay, as the game's timing hangs on it.

#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ViewObject.h"

namespace quorvel {

// How a move covers its way: at an even speed, or speeding up as a falling brick does (the
// fraction of the way is the square of the fraction of the time). Either ends exactly on time.
enum class Easing { Linear, EaseIn };

class MoveHelper {
public:
    static constexpr float MoveDuration = 0.1f;
    static constexpr float LerpDuration = 0.1f;
    static constexpr float ScaleDuration = 0.1f;
    static constexpr float RotationDuration = 0.15f;

    // The target's layout position, from where it is when the routine first runs.
    static Routine DoLocalMove(Ref<ViewObject> target, Point2 position);
    // The same with the caller's duration, easing and a completion (a brick's move leg).
    static Routine DoLocalMove(Ref<ViewObject> target, Point2 position, float duration,
                               std::function<void()> onComplete, Easing easing = Easing::Linear);
    // Animates nothing itself: hands every interpolated value, and finally `target`, to onUpdate.
    static Routine DoLerp(Point2 start, Point2 target, std::function<void(Point2)> onUpdate);
    static Routine DoLocalScale(Ref<ViewObject> target, Point3 scale);
    // The local rotation, by normalised linear interpolation of the quaternions.
    static Routine DoRotation(Ref<ViewObject> target, Rotation targetRotation,
                              std::function<void()> onComplete);
    // Calls onComplete after `delay` seconds of scaled time, never inside this call (not even
    // for 0). The wait runs on `behaviour` and dies with it.
    static void DelayedCall(ViewObject& behaviour, float delay, std::function<void()> onComplete);
};

}  // namespace quorvel
