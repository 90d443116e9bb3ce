#pragma once
// A sound effect the modes fire on their events, at a random pitch so repeats do not sound
// mechanical. Plays by itself when it comes alive if playOnAwake is set.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace quorvel {

class PlaySfx : public Component {
public:
    Ref<AudioSource> source;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    bool playOnAwake = true;

    // Pitch drawn uniformly from [minPitch, maxPitch], both ends included.
    void Play();

protected:
    void OnEnable() override;
};

// Plays the effect when there is one: a board leaves any of its sounds unset.
void Play(const Ref<PlaySfx>& sfx);

}  // namespace quorvel
