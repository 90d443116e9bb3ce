#include "shell/HeldPanel.h"

#include "engine/Time.h"
#include "engine/ViewObject.h"

namespace quorvel {

void HeldPanel::Awake() {
    Panel::Awake();
    // A new panel starts closed: no hold of a panel open in a scene now gone stays.
    Time::HoldTime(timeHold, false);
    if (content) content->SetActive(false);
}

void HeldPanel::Show() {
    Time::HoldTime(timeHold, true);
    Panel::Show();
}

void HeldPanel::Hide() {
    Time::HoldTime(timeHold, false);
    Panel::Hide();
}

}  // namespace quorvel
