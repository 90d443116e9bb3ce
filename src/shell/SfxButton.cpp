/*
 * Flips the stored switch, then reads it back to choose the mixer snapshot and icon; SetIsOn alone
 * changes neither. A stored value other than 1 counts as off.
 */
#include "shell/SfxButton.h"

#include "engine/AudioSource.h"
#include "engine/PrefStore.h"

namespace quorvel {

bool SfxButton::IsOn() {
    return PrefStore::Current().GetInt(StoreKey, 1) == 1;
}

void SfxButton::SetIsOn(bool value) {
    PrefStore::Current().SetInt(StoreKey, value ? 1 : 0);
}

void SfxButton::ChangeState() {
    SetIsOn(!IsOn());
    UpdateState();
}

void SfxButton::UpdateState() {
    const State& state = IsOn() ? sfxOn : sfxOff;
    AudioMixer::Main().TransitionTo(state.snapshot);
    if (icon) icon->sprite = state.sprite;
}

}  // namespace quorvel
