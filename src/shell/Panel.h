#pragma once
// A side panel shown and hidden by a toggle; any of its hide buttons switches the toggle off.
// Derived panels override Show and Hide and still follow the toggle.

#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace quorvel {

class Panel : public Component {
public:
    Ref<Toggle> showToggle;
    std::vector<Ref<Button>> hideButtons;
    Ref<ViewObject> content;

    virtual void Show();
    virtual void Hide();
    void OnOptionsToggleClick(bool value);
    // Hides the panel the way a hide button does (bound in the scene).
    void Tdh();

protected:
    // Derived panels that override this call it first.
    void Awake() override;

private:
    Subscription toggleChanged;
    std::vector<Subscription> hideClicks;
};

}  // namespace quorvel
