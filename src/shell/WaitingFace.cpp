#include "shell/WaitingFace.h"

#include "engine/ViewObject.h"

namespace quorvel {

void WaitingFace::Show(bool value, bool coming) {
    waiting = value;
    if (face) face->SetActive(waiting);
    if (spinner) spinner->SetActive(waiting && coming);
    for (const Ref<ViewObject>& part : readyParts)
        if (part) part->SetActive(!waiting);
}

}  // namespace quorvel
