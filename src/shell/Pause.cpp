#include "shell/Pause.h"

#include "platform/Time.h"

namespace quorvel {

// Enabling comes before the first frame, so a pause enabled with the scene still starts running.
void Pause::Start() {
    Time::SetTimeScale(1.0f);
}

void Pause::OnEnable() {
    Time::SetTimeScale(0.0f);
}

void Pause::OnDisable() {
    Time::SetTimeScale(1.0f);
}

void Pause::getPause() {
    isActive = !isActive;
    Time::SetTimeScale(isActive ? 0.0f : 1.0f);
}

}  // namespace quorvel
