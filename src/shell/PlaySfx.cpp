/*
 * Draws a fresh pitch for each play; without a source, or through an unset reference, nothing
 * plays.
 */
#include "shell/PlaySfx.h"

#include "engine/Random.h"

namespace quorvel {

void PlaySfx::OnEnable() {
    if (playOnAwake) Play();
}

void PlaySfx::Play() {
    if (!source) return;
    source->pitch = Random::Range(minPitch, maxPitch);
    source->Play();
}

void Play(const Ref<PlaySfx>& sfx) {
    if (PlaySfx* player = sfx.Get()) player->Play();
}

}  // namespace quorvel
