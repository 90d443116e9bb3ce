#include "shell/Pause.h"

#include "engine/Time.h"

namespace quorvel {

// Enabling comes before the first frame, so a pause enabled with the scene still starts running.
void Pause::Start() {
    Time::HoldTime(TimeHold, false);
}

void Pause::OnEnable() {
    Time::HoldTime(TimeHold, true);
}

void Pause::OnDisable() {
    Time::HoldTime(TimeHold, false);
}

void Pause::getPause() {
    isActive = !isActive;
    Time::HoldTime(TimeHold, isActive);
}

}  // namespace quorvel
