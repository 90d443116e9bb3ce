#pragma once
// Ends the app when its button is clicked.

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvel {

class QuitButton : public Component {
public:
    void OnClick();
    // Bound in the scene.
    void QuitApp();

protected:
    void Start() override;

private:
    Subscription click;
};

}  // namespace quorvel
