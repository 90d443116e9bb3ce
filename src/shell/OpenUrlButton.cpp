/*
 * Subscribes to the Button found on its own object at start, then passes url unchanged to the
 * system on click.
 */
#include "shell/OpenUrlButton.h"

#include "platform/Button.h"
#include "platform/SystemServices.h"
#include "platform/ViewObject.h"

namespace quorvel {

void OpenUrlButton::Start() {
    if (auto* button = GetComponent<Button>())
        click = button->onClick.Subscribe([this] { OnClick(); });
}

void OpenUrlButton::OnClick() {
    SystemServices::OpenUrl(url);
}

}  // namespace quorvel
