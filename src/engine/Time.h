#pragma once
// Frame time of the current engine. Scaled time stops while the time scale is 0, which it is
// while any reason to hold time holds (Engine::HoldTime).

#include <string>

namespace quorvel {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double ScaledTime();
    static double UnscaledTime();
    static float TimeScale();
    static void HoldTime(const std::string& reason, bool held);
    static long FrameCount();
};

}  // namespace quorvel
