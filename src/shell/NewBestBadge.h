#pragma once
// "New best!" on the game-over panel: shown when the game just ended reached the mode's best
// score (the best only grows, so a game that beat it ends with score and best equal).

#include "engine/Component.h"

namespace quorvel {

class NewBestBadge : public Component {
public:
    // The object shown or hidden; the badge's own object stays active to watch.
    Ref<ViewObject> badge;

protected:
    void OnEnable() override;
};

}  // namespace quorvel
