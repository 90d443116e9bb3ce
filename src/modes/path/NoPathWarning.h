#pragma once
// The warning shown when the tapped cell cannot be reached: it follows its mode's NoPath and
// plays its "Play" animation (the board shakes and a "no way" mark shows for a moment).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace quorvel {

class GameController;

class NoPathWarning : public Component {
public:
    static constexpr const char* PlayTrigger = "Play";

    // Editor-set.
    Ref<GameController> gameController;

    void OnNoPath();

protected:
    void Start() override;

private:
    Subscription noPath;
};

}  // namespace quorvel
