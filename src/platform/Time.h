#pragma once
// Frame time of the current engine. Scaled time stops while the time scale is 0.

namespace quorvel {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double ScaledTime();
    static double UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long FrameCount();
};

}  // namespace quorvel
