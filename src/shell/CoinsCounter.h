#pragma once
// Shows the player's coin balance and follows every change of it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Text.h"

namespace quorvel {

class CoinsCounter : public Component {
public:
    // The text of its own view object, taken at the first frame (added when missing).
    Ref<Text> label;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    Subscription progressUpdate;
};

}  // namespace quorvel
