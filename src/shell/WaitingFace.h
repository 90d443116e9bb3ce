#pragma once
// The look of a control that waits for what it needs (an advertisement to load): its face is
// swapped for a quiet one, the board's colour with a rim, its label in the text colour (which
// reads on that colour in every theme) and a spinner where its icon was. Whether it takes
// presses meanwhile is its owner's business.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace quorvel {

class ViewObject;

class WaitingFace : public Component {
public:
    // Shown while waiting, over the control's plate.
    Ref<ViewObject> face;
    // The spinner on that face, left out when nothing is on its way.
    Ref<ViewObject> spinner;
    // The control's own label and icon, hidden while waiting.
    std::vector<Ref<ViewObject>> readyParts;

    // `coming`: what it waits for is on its way (else it will not come: no spinner).
    void Show(bool waiting, bool coming);
};

}  // namespace quorvel
