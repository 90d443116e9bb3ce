#include "shell/Panel.h"

#include "engine/ViewObject.h"

namespace quorvel {

void Panel::Awake() {
    if (showToggle) {
        toggleChanged = showToggle->onValueChanged.Subscribe(
            [this](bool value) { OnOptionsToggleClick(value); });
    }
    for (const Ref<Button>& button : hideButtons) {
        if (button) hideClicks.push_back(button->onClick.Subscribe([this] { Tdh(); }));
    }
}

void Panel::Show() {
    if (content) content->SetActive(true);
}

void Panel::Hide() {
    if (content) content->SetActive(false);
}

void Panel::OnOptionsToggleClick(bool value) {
    if (value)
        Show();
    else
        Hide();
}

// The toggle raises nothing when it is already off, so Hide only ever follows a Show.
void Panel::Tdh() {
    if (showToggle) showToggle->SetIsOn(false);
}

}  // namespace quorvel
