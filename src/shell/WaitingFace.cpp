/*
 * Switches a control between its waiting look and its ready parts, skipping references that are
 * not set.
 */
#include "shell/WaitingFace.h"

#include "engine/ViewObject.h"

namespace quorvel {

void WaitingFace::Show(bool waiting, bool coming) {
    if (face) face->SetActive(waiting);
    if (spinner) spinner->SetActive(waiting && coming);
    for (const Ref<ViewObject>& part : readyParts)
        if (part) part->SetActive(!waiting);
}

}  // namespace quorvel
